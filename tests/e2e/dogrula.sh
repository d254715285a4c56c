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

# Prints the first window whose name matches the pattern $1, waiting up to $2
# seconds (10 unless given) for one to show; fails when none did.
pencere_bul() {
  local w _
  for _ in $(seq $((${2:-10} * 10))); do
    w=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
