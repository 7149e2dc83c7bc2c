#!/usr/bin/env bash
# The demo's set-up (scripts/demo-setup) on a port other than 3307, while another MariaDB answers
# on 3307 with the demo's own account, as on a machine that runs a server of its own there: the
# demo databases must be on the demo's server at its port, the connection list must name that
# port, and nothing may connect to 3307 (the port kestrane.conf names). First, a port of five
# digits is refused before anything starts.
#   demosetup_test.sh BUILD_DIR      (a CTest entry of the installer's tests)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: demosetup_test.sh BUILD_DIR}" && pwd)
skip=${HALVENOR_TEST_SKIP_EXIT_CODE:-77}
client=$(command -v mariadb || command -v mysql)
guarded=3307

listening() { (exec 3<>/dev/tcp/127.0.0.1/"$1") 2>/dev/null; }

# A port of five digits would be cut to four in the connection list: the set-up and the port's
# look-up refuse it before they start or write anything. A set-up that went past the refusal
# started a server of its own in the folder: it is stopped again.
wide=$(mktemp -d /tmp/hdemo-wide.XXXXXX)
for what in "$build" port; do
  set +e
  message=$(HOME="$wide/home" HALVENOR_DEMO_DIR="$wide/demo" HALVENOR_DEMO_PORT=13307 \
    bash "$root/scripts/demo-setup" "$what" 2>&1)
  rc=$?
  set -e
  made=$(find "$wide" -mindepth 1 -maxdepth 2 -printf '%P ')
  [ -z "$made" ] || "$root/scripts/mariadb-local" stop 13307 "$wide/demo/mysql" >/dev/null 2>&1 || true
  rm -rf "${wide:?}"/*
  if [ "$rc" -ne 2 ] || [ "$message" != "HALVENOR_DEMO_PORT must be a port number from 1 to 9999, not '13307'" ] ||
    [ -n "$made" ]; then
    echo "FAIL: demo-setup $what on port 13307 ended with $rc, said '$message' and made '$made'"
    rm -rf "$wide"
    exit 1
  fi
done
rm -rf "$wide"

# The check needs 3307 for its own server: one run at a time on this machine (build folders of
# other worktrees included).
exec 9>/tmp/halvenor-demosetup-$guarded.lock
flock -w 600 9 || { echo "FAIL: another run of this check kept port $guarded for ten minutes"; exit 1; }
if listening $guarded; then
  echo "SKIP: port $guarded is held by another program (the demo's own server?); this check needs it free"
  exit "$skip"
fi

tmp=$(mktemp -d /tmp/hdemo.XXXXXX)
decoy=$tmp/decoy
demo=$tmp/demo
port=""
cleanup() {
  "$root/scripts/mariadb-local" stop $guarded "$decoy" >/dev/null 2>&1 || true
  [ -z "$port" ] || "$root/scripts/mariadb-local" stop "$port" "$demo/mysql" >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# The server on 3307 takes the demo's root password: an install sent there would succeed.
db_pass=$(sed -n 's/^LocalDbPassword=//p' "$root/config/halvenor.conf" | head -n1 | tr -d '\r')
sql_pass=${db_pass//\\/\\\\}; sql_pass=${sql_pass//\'/\\\'}
cnf_pass=${db_pass//\\/\\\\}; cnf_pass=${cnf_pass//\"/\\\"}
"$root/scripts/mariadb-local" start $guarded "$decoy" >/dev/null
"$client" --no-defaults --protocol=socket -S "$decoy/mysqld.sock" -uroot <<SQL
ALTER USER 'root'@'localhost' IDENTIFIED BY '$sql_pass';
ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$sql_pass';
SQL
printf '[client]\nuser=root\npassword="%s"\n' "$cnf_pass" > "$tmp/root.cnf"
decoy_sql() { "$client" --defaults-file="$tmp/root.cnf" --protocol=socket -S "$decoy/mysqld.sock" -N -e "$1"; }
# Every connection attempt counts, refused ones too; reading the count is one itself.
connections() { decoy_sql "SHOW GLOBAL STATUS LIKE 'Connections'" | cut -f2; }
before=$(connections)

# A free four-digit port that no test server takes (theirs are 4000 and above).
for _ in $(seq 50); do
  candidate=$((3400 + RANDOM % 600))
  listening "$candidate" || { port=$candidate; break; }
done
[ -n "$port" ] || { echo "FAIL: no free port between 3400 and 3999"; exit 1; }

mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
# An environment whose site settings point the local server at 3307 must not lead the set-up there.
set +e
HALVENOR_LOCALDBHOST=127.0.0.1 HALVENOR_LOCALDBPORT=$guarded HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" HALVENOR_DEMO_DIR="$demo" HALVENOR_DEMO_PORT="$port" \
  bash "$root/scripts/demo-setup" "$build" >"$tmp/setup.log" 2>&1
rc=$?
set -e
after=$(connections)

failed=0
fail() { echo "FAIL: $*"; failed=1; }
[ "$rc" -eq 0 ] || { fail "the demo's set-up on port $port ended with $rc:"; sed 's/^/  /' "$tmp/setup.log"; }
[ "$after" -eq $((before + 1)) ] ||
  fail "$((after - before - 1)) connection(s) reached the server on port $guarded during the set-up"
stray=$(decoy_sql "SELECT GROUP_CONCAT(SCHEMA_NAME) FROM information_schema.SCHEMATA
                   WHERE SCHEMA_NAME IN ('halvenor_demo','torzsek','common')")
[ "$stray" = NULL ] || fail "the server on port $guarded holds the demo databases: $stray"

demo_sql() {
  "$client" --defaults-file="$demo/client.cnf" --protocol=tcp -h127.0.0.1 -P"$port" -N -e "$1" 2>&1
}
where=$(demo_sql "SELECT CONCAT(@@port, ' ', @@datadir)")
[ "$where" = "$port $demo/mysql/data/" ] || fail "127.0.0.1:$port is not the demo's server: $where"
dbs=$(demo_sql "SELECT GROUP_CONCAT(SCHEMA_NAME ORDER BY SCHEMA_NAME) FROM information_schema.SCHEMATA
                WHERE SCHEMA_NAME IN ('halvenor_demo','torzsek','common')")
[ "$dbs" = "common,halvenor_demo,torzsek" ] || fail "the demo's server on port $port holds: $dbs"
patients=$(demo_sql "SELECT COUNT(*) FROM halvenor_demo.beteg")
[[ "$patients" =~ ^[1-9][0-9]*$ ]] || fail "the demo database holds no patient: $patients"

list=$("$build/tools/dbconns-write" --program-dir "$demo/program" --list 2>&1)
[ "$list" = "\"Demó praxis\";halvenor_demo;127.0.0.1;$port;;" ] ||
  fail "the demo's connection list does not name port $port: $list"
# The scripts that come after the set-up (the printer's check, the screenshots) find the same port
# without being told.
recorded=$(HALVENOR_DEMO_DIR="$demo" bash "$root/scripts/demo-setup" port 2>&1)
[ "$recorded" = "$port" ] || fail "the demo's port is found as '$recorded', not $port"

[ "$failed" -eq 0 ] || exit 1
echo "The demo is on port $port (databases: $dbs); nothing connected to port $guarded"
