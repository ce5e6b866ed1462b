# Writes a deb-src stanza (deb822) for every enabled "deb" entry of the apt source files it
# reads whose suites are the release's own: `codename` and `codename`-* (bookworm,
# bookworm-updates, bookworm-security), with the entry's URIs, components and key. Reads
# both forms: deb822 files (*.sources) and one-line files (sources.list, *.list).
#   awk -v codename=bookworm -f deb-src-sources.awk /etc/apt/sources.list.d/*.sources ...

function ours(suite) { return suite == codename || index(suite, codename "-") == 1 }

# Prints the stanza, with the suites not ours left out; nothing when none is left.
# signed_by is printed right after "Signed-By:", so it carries its own leading space.
function emit(uris, suites, components, signed_by,   n, s, i, kept) {
  n = split(suites, s, /[ \t]+/)
  kept = ""
  for (i = 1; i <= n; i++) if (s[i] != "" && ours(s[i])) kept = kept (kept == "" ? "" : " ") s[i]
  if (kept == "" || uris == "") return
  print "Types: deb-src"
  print "URIs: " uris
  print "Suites: " kept
  if (components != "") print "Components: " components
  if (signed_by != "") print "Signed-By:" signed_by
  print ""
}

# The end of a deb822 stanza: emits it if its types hold "deb" and it is not disabled.
function flush() {
  if (field["types"] ~ /(^|[ \t])deb([ \t]|$)/ && tolower(field["enabled"]) != "no")
    emit(field["uris"], field["suites"], field["components"], field["signed-by"])
  delete field
  key = ""
}

# A new file ends the last stanza of the one before, which may lack its blank line.
FNR == 1 { if (key != "" || length(field)) flush(); oneline = (FILENAME !~ /\.sources$/) }

# One-line form: deb [ option=value ... ] uri suite component...
oneline {
  sub(/#.*/, "")
  if ($1 != "deb") next
  i = 2; opts = ""
  if ($i ~ /^\[/) {
    while (i <= NF) { opts = opts " " $i; if ($i ~ /\]$/) { i++; break } i++ }
  }
  uri = $i; suite = $(i + 1); comps = ""
  for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
  gsub(/[\[\]]/, "", opts)
  signed = ""
  n = split(opts, o, /[ \t]+/)
  for (j = 1; j <= n; j++) if (tolower(o[j]) ~ /^signed-by=/) { sub(/^[^=]*=/, "", o[j]); signed = " " o[j] }
  emit(uri, suite, comps, signed)
  next
}

# deb822 form: "Key: value" fields, continuation lines indented, stanzas apart by blank lines.
/^#/ { next }
/^[ \t]*$/ { flush(); next }
/^[ \t]/ { if (key != "") field[key] = field[key] "\n" $0; next }
{
  key = tolower(substr($0, 1, index($0, ":") - 1))
  value = substr($0, index($0, ":") + 1)
  # Signed-By is kept as written: it may be a key block over the lines that follow.
  if (key == "signed-by") field[key] = value
  else { sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value); field[key] = value }
}
END { flush() }
