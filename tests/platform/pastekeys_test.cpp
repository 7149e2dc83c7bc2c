// The paste keys of a multi-line field under Qt's X platform, on a private X server, the keys
// coming from xdotool as from a keyboard, the middle button's paste of the selection and the
// context menu's "Beillesztés". With nothing on the clipboard (or the selection) Qt 6.4 ends the
// program (platform/ui/pasteguard.h), and the program's application keeps it going; a text
// another program holds is pasted as before. The field runs in a program of its own
// (pastefield/main.cpp, support/xchild.h): it must run on the X platform, with Qt's application
// or the program's, and may end, while this test program runs offscreen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>

#include "support/xchild.h"

namespace {

using ::testing::StartsWith;

// Told in UTF-8, as the failures print it.
const std::string kText = "Fejfájás, láz: 38,5 °C";

// What a field answers after a paste: the text it holds then.
std::string Holds(const std::string& text) { return "holds \"" + text + "\""; }

// A field's line told as Holds ("pasted" and its text, percent-encoded), any other as it stands.
std::string Told(const std::string& line) {
  constexpr std::string_view kPasted = "pasted ";
  if (!line.starts_with(kPasted)) return line;
  return Holds(QByteArray::fromPercentEncoding(QByteArray::fromStdString(line.substr(kPasted.size()))).toStdString());
}

class FieldsOnX : public testsupport::OnX {
 protected:
  // A field of the kind ("plain", "rich") under the application ("program", "qt"), which
  // has the keyboard; none, the test failed, when it did not come so far.
  static std::unique_ptr<testsupport::XChild> ReadyField(const char* application, const char* kind) {
    return Started(kPastefield, {"field", application, kind}, "ready");
  }
  // Another program holding kText on the clipboard or the selection while it lives; none, the
  // test failed, when it could not.
  static std::unique_ptr<testsupport::XChild> Holding(const char* clipboard) {
    return Started(kPastefield, {"own", clipboard, QString::fromStdString(kText)}, "owning");
  }

 private:
  static inline const QString kPastefield = QStringLiteral("pastefield");
};

// The keys and the click that paste, as xdotool gives them (keys by its names, the middle
// button over the field that has the keyboard), and where each reads the text.
struct PasteKey {
  const char* keys;
  QStringList xdotool;
  std::string_view reads;
};
const PasteKey kPasteKeys[] = {
    {"ctrl+v", {"key", "ctrl+v"}, "clipboard"},
    {"shift+Insert", {"key", "shift+Insert"}, "clipboard"},
    {"ctrl+shift+Insert", {"key", "ctrl+shift+Insert"}, "selection"},
    {"middle button", {"getwindowfocus", "mousemove", "--window", "%1", "40", "40", "click", "2"}, "selection"}};
const char* const kFields[] = {"plain", "rich"};
std::string FieldName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

// In a field of each kind.
class EmptyClipboard : public FieldsOnX, public ::testing::WithParamInterface<const char*> {};

// Qt's fault itself, and the proof that these keys reach it: should a later Qt paste nothing
// here, this fails, and the guard can go.
TEST_P(EmptyClipboard, EveryPasteKeyEndsAFieldUnderQtsOwnApplication) {
  for (const PasteKey& key : kPasteKeys) {
    SCOPED_TRACE(key.keys);
    const auto field = ReadyField("qt", GetParam());
    ASSERT_TRUE(field);
    EXPECT_THAT(field->Press(key.xdotool), StartsWith("crashed")) << "Qt no longer ends the program";
  }
}

TEST_P(EmptyClipboard, EveryPasteKeyPastesNothingUnderTheProgramsApplication) {
  const auto field = ReadyField("program", GetParam());
  ASSERT_TRUE(field);
  for (const PasteKey& key : kPasteKeys) EXPECT_EQ(Told(field->Press(key.xdotool)), Holds("")) << key.keys;
  EXPECT_EQ(field->Finish(), "exited 0");
}

INSTANTIATE_TEST_SUITE_P(PasteKeys, EmptyClipboard, ::testing::ValuesIn(kFields), FieldName);

// Under the program's application, in a field of each kind: each key pastes what its clipboard
// holds, and nothing while only the other one holds a text.
class AnotherProgramsText : public FieldsOnX, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnotherProgramsText, IsPastedByTheKeysThatReadWhereItIs) {
  for (const std::string_view held : {"clipboard", "selection"}) {
    SCOPED_TRACE(held);
    const auto owner = Holding(held.data());
    ASSERT_TRUE(owner);
    const auto field = ReadyField("program", GetParam());
    ASSERT_TRUE(field);
    for (const PasteKey& key : kPasteKeys)
      EXPECT_EQ(Told(field->Press(key.xdotool)), Holds(key.reads == held ? kText : "")) << key.keys;
    EXPECT_EQ(field->Finish(), "exited 0");
  }
}

INSTANTIATE_TEST_SUITE_P(PasteKeys, AnotherProgramsText, ::testing::ValuesIn(kFields), FieldName);

// The field's context menu opened by the Menu key and its "Beillesztés" chosen by its key, or
// opened by the right button and chosen by a click.
struct MenuRoad {
  const char* name;
  QStringList open;
  bool click;
};
const MenuRoad kMenuRoads[] = {
    {"Menu key, then B", {"key", "Menu"}, false},
    {"right button, then a click", {"getwindowfocus", "mousemove", "--window", "%1", "40", "40", "click", "3"}, true}};

// In a field of each kind, another program holds a text on the clipboard as the menu opens, so
// it offers "Beillesztés"; that program may quit before it is chosen.
class ContextMenu : public FieldsOnX, public ::testing::WithParamInterface<const char*> {
 protected:
  // What the field told once its menu's "Beillesztés" was chosen by the road, the owner
  // having quit meanwhile or not.
  static std::string PasteFromMenu(testsupport::XChild& field, const MenuRoad& road, bool ownerQuits) {
    const auto owner = Holding("clipboard");
    if (!owner) return "no program held the clipboard";
    const std::string menu = field.Press(road.open);
    const QStringList where = QString::fromStdString(menu).split(' ');
    if (where.size() != 3 || where[0] != QLatin1String("menu")) return "the menu did not open: " + menu;
    if (ownerQuits) {
      if (const std::string end = owner->Finish(); end != "exited 0") return "the owner " + end;
      // The field has heard from the X server that nobody holds the clipboard now.
      if (const std::string line = field.NextLine(); line != "clipboard changed") return "after the owner quit: " + line;
    }
    return Told(field.Press(road.click ? QStringList{"mousemove", where[1], where[2], "click", "1"}
                                       : QStringList{"key", "b"}));
  }
};

// Qt's fault, and the proof that the menu reaches it.
TEST_P(ContextMenu, PastingAfterTheOwnerQuitEndsAFieldUnderQtsOwnApplication) {
  for (const MenuRoad& road : kMenuRoads) {
    SCOPED_TRACE(road.name);
    const auto field = ReadyField("qt", GetParam());
    ASSERT_TRUE(field);
    EXPECT_THAT(PasteFromMenu(*field, road, true), StartsWith("crashed")) << "Qt no longer ends the program";
  }
}

TEST_P(ContextMenu, PastingAfterTheOwnerQuitPastesNothingUnderTheProgramsApplication) {
  for (const MenuRoad& road : kMenuRoads) {
    SCOPED_TRACE(road.name);
    const auto field = ReadyField("program", GetParam());
    ASSERT_TRUE(field);
    EXPECT_EQ(PasteFromMenu(*field, road, true), Holds(""));
    EXPECT_EQ(field->Finish(), "exited 0");
  }
}

TEST_P(ContextMenu, PastesTheTextWhileItsOwnerHoldsIt) {
  const auto field = ReadyField("program", GetParam());
  ASSERT_TRUE(field);
  for (const MenuRoad& road : kMenuRoads) EXPECT_EQ(PasteFromMenu(*field, road, false), Holds(kText)) << road.name;
  EXPECT_EQ(field->Finish(), "exited 0");
}

INSTANTIATE_TEST_SUITE_P(PasteKeys, ContextMenu, ::testing::ValuesIn(kFields), FieldName);

}  // namespace
