# Sourced by the checks under KWin on Wayland: KWin scripts run through its D-Bus interface, their
# answers read from KWin's log (VORRAKS_DESKTOP_LOG, from under-desktop). Needs $tmp and $failed.
n=0
# Runs a KWin script with a helper w(caption) and prints what it printed after "VORRAKS n ".
ask() {
  n=$((n + 1))
  # KWin 6 names windows and the active one windowList() and activeWindow, KWin 5.27
  # clientList() and activeClient.
  printf '%s\n' 'var all = workspace.windowList ? workspace.windowList() : workspace.clientList();' \
    'function active() { return workspace.windowList ? workspace.activeWindow : workspace.activeClient; }' \
    'function w(caption) { for (var i = 0; i < all.length; ++i) if (all[i].caption == caption) return all[i]; return null; }' \
    "function say(text) { print('VORRAKS $n ' + text); }" "$1" >"$tmp/ask$n.js"
  gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.loadScript "$tmp/ask$n.js" "vorraks-$n" >/dev/null &&
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
      --method org.kde.kwin.Scripting.start >/dev/null
  i=0
  until grep -q "VORRAKS $n " "$VORRAKS_DESKTOP_LOG" || [ "$i" -ge 20 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  answer=$(grep -h "VORRAKS $n " "$VORRAKS_DESKTOP_LOG" | tail -n 1 | sed "s/.*VORRAKS $n //")
}
# Asks until the answer holds, for up to ten seconds. A KWin whose scripts never answer ends
# the run at once, naming its version.
answered=false
expect() {
  limit=$(($(date +%s) + 10))
  while :; do
    ask "$1"
    [ -n "$answer" ] && answered=true
    printf '%s\n' "$answer" | grep -q "$2" && { echo "PASS: $3"; return; }
    [ "$(date +%s)" -ge "$limit" ] && break
    sleep 0.3
  done
  echo "FAIL: $3 (KWin says: $answer)"
  failed=1
  if ! "$answered"; then
    echo "FAIL: $(kwin_wayland --version 2>/dev/null) ran no script of ours or printed nothing" \
      "(known: KWin 5.27 and 6.3)"
    exit 1
  fi
}
