# Shared by the end-to-end scripts: one check each, counted for the closing line
# "NAME: N passed, M failed" that scripts/test reads. Sourced, not run.
gecen=0
kalan=0
dogrula() {  # $1 = description, rest = command
  local ad="$1"; shift
  if "$@"; then
    echo "ok - $ad"; gecen=$((gecen + 1))
  else
    echo "not ok - $ad"; kalan=$((kalan + 1))
  fi
}
