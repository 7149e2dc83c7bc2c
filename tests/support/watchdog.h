#pragma once
// Guards every test program installs so that a broken product fails a test at once instead of
// hanging it:
// - a message box, file picker or input box shown while no MessageScript (or input script) is
//   alive fails the running test and is answered with its default;
// - a modal window that a modal loop runs and that nobody closes within a short grace
//   (HALVENOR_TEST_MODAL_GRACE_MS, 3000 ms) fails the test, naming the window, and is closed;
// - a test still running after HALVENOR_TEST_HANG_SECONDS (100 s; 0 turns it off) ends the
//   process with a line naming the test, before CTest's own timeout.

namespace testsupport {

void InstallWatchdogs();

}  // namespace testsupport
