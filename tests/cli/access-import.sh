#!/usr/bin/env bash
# brookscan-catalogue import on real Access files (Jet 3 and Jet 4): every table brought over
# with --table holds what MDB Tools' own mdb-export prints (numbers as numbers, texts with
# non-ASCII letters and line breaks, dates, OLE data); importing them as catalogues is refused
# naming the missing table Strips; the Access files are never changed; an existing target is
# left alone; a Jet file where the catalogue belongs is named as one, with the import command.
#   access-import.sh TOOLS_DIR JET_DIR WORK
set -euo pipefail
tools=$1
jet=$2
work=$3
fail() {
  echo "access-import: $*" >&2
  exit 1
}
if ! command -v mdb-export >/dev/null; then
  echo "access-import: SKIPPED, MDB Tools are not installed (scripts/install-deps installs them)"
  exit 0
fi
rm -rf "$work"
mkdir -p "$work"
cp "$jet"/*.mdb "$work/"
sums=$(cd "$work" && sha256sum ./*.mdb)
catalogue() { "$tools/brookscan-catalogue" "$@"; }
us=$'\x1f' rs=$'\x1e'
dates='%Y-%m-%d %H:%M:%S'

# Fields equal as text, or as numbers where both are numbers (mdb-export writes money with
# four decimals, SQLite a real as short as it can).
same_records() { # EXPORTED IMPORTED
  awk -v RS="$rs" -v FS="$us" '
    function number(x) { return x ~ /^-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$/ }
    NR == FNR { want[FNR] = $0; rows = FNR; next }
    {
      if (!(FNR in want)) { print "extra record " FNR; bad = 1; exit }
      n = split(want[FNR], w, FS); m = split($0, g, FS)
      if (n != m) { print "record " FNR ": " n " fields exported, " m " imported"; bad = 1; exit }
      for (i = 1; i <= n; i++)
        if (w[i] != g[i] && !(number(w[i]) && number(g[i]) && w[i] + 0 == g[i] + 0)) {
          print "record " FNR " field " i ": exported \"" w[i] "\", imported \"" g[i] "\""; bad = 1; exit
        }
      seen = FNR
    }
    END { if (!bad && seen != rows) { print "imported " seen " records of " rows; bad = 1 } exit bad }
  ' "$1" "$2"
}

checked=0
for file in nwind.mdb DateTestDatabase.mdb; do
  while IFS= read -r table; do
    [ -n "$table" ] || continue
    db="$work/${file%.mdb}-$table.sqlite"
    catalogue import "$work/$file" --table "$table" --db "$db" >/dev/null ||
      fail "$file: the table $table was not imported"
    mdb-export -Q -d "$us" -R "$rs" -D "$dates" -T "$dates" -b hex "$work/$file" "$table" \
      >"$work/exported" || fail "mdb-export failed on $file $table"
    columns=$(sqlite3 "$db" "SELECT name FROM pragma_table_info('${table//\'/\'\'}')")
    header="" select=""
    while IFS= read -r column; do
      quoted="\"${column//\"/\"\"}\""
      header+="${header:+$us}$column"
      select+="${select:+, }CASE WHEN typeof($quoted) = 'blob' THEN hex($quoted) ELSE $quoted END"
    done <<<"$columns"
    { printf '%s%s' "$header" "$rs"; sqlite3 -batch -noheader -separator "$us" -newline "$rs" \
      "$db" "SELECT $select FROM \"${table//\"/\"\"}\""; } >"$work/imported"
    problem=$(same_records "$work/exported" "$work/imported") ||
      fail "$file, table $table: $problem"
    checked=$((checked + 1))
  done < <(mdb-tables -1 "$work/$file")
done
[ "$checked" -eq 10 ] || fail "expected 10 tables in the two files, checked $checked"
[ "$(sqlite3 "$work/nwind-Products.sqlite" "SELECT typeof(UnitPrice), typeof(UnitsInStock), typeof(ProductName) FROM Products LIMIT 1")" = "real|integer|text" ] ||
  fail "numbers must come over as numbers"

for file in nwind.mdb DateTestDatabase.mdb; do
  if message=$(catalogue import "$work/$file" 2>&1); then
    fail "$file was imported as a catalogue"
  fi
  grep -q "has no table Strips" <<<"$message" || fail "$file as a catalogue: $message"
  [ ! -e "$work/${file%.mdb}.sqlite" ] || fail "a refused import left a file"
done

# An existing target is left as it is.
echo keep >"$work/existing.sqlite"
catalogue import "$work/nwind.mdb" --table Shippers --db "$work/existing.sqlite" 2>/dev/null &&
  fail "an existing file was replaced"
[ "$(cat "$work/existing.sqlite")" = keep ] || fail "an existing file was changed"

[ "$(cd "$work" && sha256sum ./*.mdb)" = "$sums" ] || fail "an Access file was changed"

# A Jet file where the catalogue belongs: the tools say so and name the import.
export BROOK_PREFIX=$work/prefix
mkdir -p "$BROOK_PREFIX/drive_c/calder/brooksa/speedsys"
cp "$work/nwind.mdb" "$BROOK_PREFIX/drive_c/calder/brooksa/speedsys/AllStrips.mdb"
status=0
message=$(catalogue which --sanitizer 1 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "a Jet catalogue: exit status $status"
grep -q "is an Access (Jet) database" <<<"$message" && grep -q "brookscan-catalogue import" <<<"$message" ||
  fail "a Jet catalogue: $message"
echo "access-import: $checked tables of a Jet 3 and a Jet 4 file hold what mdb-export prints;"
echo "  catalogue imports without Strips refused, Access files unchanged, a Jet catalogue named"
