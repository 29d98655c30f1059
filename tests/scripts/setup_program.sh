#!/bin/bash
# frostopia2-setup: the options that write without asking, the terminal
# prompt (through a pseudo-terminal), and the cases where it must write
# nothing.
set -u
BUILD_DIR=$1
SETUP="$BUILD_DIR/frostopia2-setup"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
export XDG_CONFIG_HOME="$WORK/config"
SETTINGS="$XDG_CONFIG_HOME/frostopia2/settings.ini"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

bytes() { od -An -tu1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

expect_config() {  # dir, expected bytes, what
  if [ ! -f "$1/SOUND.CFG" ]; then
    fail "$3: no SOUND.CFG"
  elif [ "$(bytes "$1/SOUND.CFG")" != "$2" ]; then
    fail "$3: SOUND.CFG is $(bytes "$1/SOUND.CFG"), expected $2"
  fi
}

expect_nothing() {  # dir, status, what
  [ "$2" -ne 0 ] || fail "$3: exit status 0"
  [ -z "$(ls -A "$1")" ] || fail "$3: wrote $(ls -A "$1")"
}

SPEAKER="3 2 39 16 20 1 0 0 0 0"
SILENT="1 0 0 0 0 0 0 0 0 0"

# Without asking.
mkdir "$WORK/speaker" "$WORK/silent"
"$SETUP" --dir "$WORK/speaker" --speaker < /dev/null || fail "--speaker: exit status $?"
expect_config "$WORK/speaker" "$SPEAKER" "--speaker"
"$SETUP" --dir "$WORK/silent" --silent < /dev/null || fail "--silent: exit status $?"
expect_config "$WORK/silent" "$SILENT" "--silent"

# Over the empty file the game created, whatever its letter case.
mkdir "$WORK/case"
: > "$WORK/case/sound.cfg"
"$SETUP" --dir "$WORK/case" --speaker < /dev/null
[ "$(ls "$WORK/case")" = "sound.cfg" ] || fail "letter case: files are $(ls "$WORK/case")"
[ "$(bytes "$WORK/case/sound.cfg")" = "$SPEAKER" ] || fail "letter case: not written"

# No terminal and no display, or started headless: nothing is written.
mkdir "$WORK/none" "$WORK/headless"
(cd "$WORK/none" && env -u DISPLAY -u WAYLAND_DISPLAY "$SETUP" < /dev/null > /dev/null 2>&1)
expect_nothing "$WORK/none" $? "no terminal, no display"
FROSTOPIA_HEADLESS=1 DISPLAY=:0 "$SETUP" --dir "$WORK/headless" < /dev/null > /dev/null 2>&1
expect_nothing "$WORK/headless" $? "FROSTOPIA_HEADLESS=1"

# A wrong option writes nothing.
mkdir "$WORK/usage"
"$SETUP" --dir "$WORK/usage" --loud > /dev/null 2>&1
status=$?
[ $status -eq 64 ] || fail "wrong option: exit status $status"
expect_nothing "$WORK/usage" $status "wrong option"
# ... and echoes it as plain text: no escape sequence reaches the terminal.
said=$("$SETUP" --dir "$WORK/usage" $'--\e]0;owned\a' 2>&1 >/dev/null)
grep -q $'\e' <<<"$said" && fail "a wrong option's escape sequence was echoed raw"
grep -qF -- '--\x1B]0;owned\x07' <<<"$said" || fail "a wrong option was echoed as '$said'"

# A settings file that cannot be read is never written over: --settings
# says why and ends with status 1 before it asks anything.
mkdir -p "$XDG_CONFIG_HOME/frostopia2"
refused() {  # what, the expected words
  timeout 10 "$SETUP" --settings < /dev/null > "$WORK/refused.out" 2> "$WORK/refused.err"
  status=$?
  [ $status -eq 1 ] || fail "--settings, $1: exit status $status"
  grep -q "$2" "$WORK/refused.err" || fail "--settings, $1: said $(cat "$WORK/refused.err")"
  ! grep -q "Settings saved" "$WORK/refused.out" || fail "--settings, $1: said it saved"
}
mkdir "$SETTINGS"
refused "a directory" "settings.ini is a directory, not a regular file; it is left as it was"
[ -d "$SETTINGS" ] || fail "--settings, a directory: it was replaced"
rmdir "$SETTINGS"
mkfifo "$SETTINGS"
refused "a FIFO" "is a FIFO"
[ -p "$SETTINGS" ] || fail "--settings, a FIFO: it was replaced"
rm "$SETTINGS"
{ printf '# mine\nbind.w = Up\n'; head -c 2000000 /dev/zero | tr '\0' '#'; } > "$SETTINGS"
before=$(md5sum < "$SETTINGS")
refused "2 MB" "is larger than"
[ "$(md5sum < "$SETTINGS")" = "$before" ] || fail "--settings, 2 MB: the file changed"
rm "$SETTINGS"

# In a terminal: a wrong answer asks again.
if command -v script > /dev/null; then
  mkdir "$WORK/terminal" "$WORK/terminal2" "$WORK/eof"
  printf '4\n\n 1 \n' | script -qec "'$SETUP' --dir '$WORK/terminal'" /dev/null > "$WORK/terminal.out"
  expect_config "$WORK/terminal" "$SPEAKER" "terminal answer 1"
  asked=$(grep -c "Your choice" "$WORK/terminal.out")
  [ "$asked" -eq 3 ] || fail "terminal: asked $asked times, expected 3"
  grep -q "Please answer 1, 2 or 3." "$WORK/terminal.out" || fail "terminal: no hint after a wrong answer"
  printf 'two\n2\n' | script -qec "'$SETUP' --dir '$WORK/terminal2'" /dev/null > /dev/null
  expect_config "$WORK/terminal2" "$SILENT" "terminal answer 2"
  # The input ends without an answer.
  printf 'x\n\004' | script -qec "'$SETUP' --dir '$WORK/eof'" /dev/null > /dev/null
  [ -z "$(ls -A "$WORK/eof")" ] || fail "terminal input ended: wrote $(ls -A "$WORK/eof")"

  # The player's settings from the sound question, then the sound.
  mkdir "$WORK/both"
  printf '3\n2\n\n\n\n\n\n1\n' | script -qec "'$SETUP' --dir '$WORK/both'" /dev/null > "$WORK/both.out"
  expect_config "$WORK/both" "$SPEAKER" "settings, then answer 1"
  [ "$(cat "$SETTINGS")" = "$(printf 'scale = 2\nfullscreen = no\nvolume = 100\nspeaker = clean\npause_when_away = yes\nvsync = no')" ] ||
    fail "settings from the sound question: $(cat "$SETTINGS")"

  # --settings alone: wrong answers asked again, an empty one keeps the value,
  # the player's other lines kept, the file replaced whole by a new one.
  printf '# mine\nbind.w = Up\nVolume = 40\n' > "$SETTINGS"
  inode=$(stat -c %i "$SETTINGS")
  printf '11\n4\nmaybe\nyes\n\nloud\npc\nno\noften\nyes\n' |
    script -qec "'$SETUP' --settings" /dev/null > "$WORK/settings.out"
  expected=$(printf '# mine\nbind.w = Up\nvolume = 40\nscale = 4\nfullscreen = yes\nspeaker = pc\npause_when_away = no\nvsync = yes')
  [ "$(cat "$SETTINGS")" = "$expected" ] || fail "--settings wrote: $(cat "$SETTINGS")"
  grep -q "scale must be a whole number from 1 to 10" "$WORK/settings.out" || fail "--settings: no hint for 11"
  grep -q "fullscreen must be yes or no" "$WORK/settings.out" || fail "--settings: no hint for maybe"
  grep -q "\[40\]" "$WORK/settings.out" || fail "--settings: the file's volume not shown"
  grep -q "speaker must be clean or pc" "$WORK/settings.out" || fail "--settings: no hint for loud"
  grep -q "vsync must be yes or no" "$WORK/settings.out" || fail "--settings: no hint for often"
  [ "$(stat -c %i "$SETTINGS")" != "$inode" ] || fail "--settings: the file was written in place"
  [ "$(ls -A "$XDG_CONFIG_HOME/frostopia2")" = "settings.ini" ] ||
    fail "--settings left $(ls -A "$XDG_CONFIG_HOME/frostopia2")"

  # The input ends, or the directory cannot be written: the file stays as it was.
  before=$(cat "$SETTINGS")
  printf '5\n' | script -qec "'$SETUP' --settings" /dev/null > /dev/null
  [ "$(cat "$SETTINGS")" = "$before" ] || fail "--settings, input ended: the file changed"
  chmod a-w "$XDG_CONFIG_HOME/frostopia2"
  if [ ! -w "$XDG_CONFIG_HOME/frostopia2" ]; then
    printf '5\n\n\n\n\n\n' | script -qec "'$SETUP' --settings; echo status=\$?" /dev/null > "$WORK/denied.out"
    grep -q "status=2" "$WORK/denied.out" || fail "--settings, read-only: $(cat "$WORK/denied.out")"
    [ "$(cat "$SETTINGS")" = "$before" ] || fail "--settings, read-only: the file changed"
  fi
  chmod u+w "$XDG_CONFIG_HOME/frostopia2"
else
  echo "script(1) not found: terminal prompt not checked"
fi

# No terminal but a display: its own window (when built with one).
if ldd "$SETUP" | grep libSDL2 > /dev/null && command -v Xvfb > /dev/null; then
  Xvfb -displayfd 3 -screen 0 1920x1200x24 3> "$WORK/display" > /dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  display=":$(cat "$WORK/display")"
  mkdir "$WORK/window" "$WORK/closed"
  DISPLAY=$display setsid "$SETUP" --dir "$WORK/window" < /dev/null > "$WORK/window.err" 2>&1 &
  setup=$!
  sleep 1.5
  kill -0 $setup 2> /dev/null || fail "window: did not wait for an answer"
  if command -v xdotool > /dev/null; then
    window=$(DISPLAY=$display xdotool search --sync --name "sound set-up" | head -1)
    # Keys as from the keyboard, to the window with the focus. Up twice first:
    # the pointer may have chosen any line as the window opened.
    DISPLAY=$display xdotool windowfocus --sync "$window" key Up Up Down Return
    wait $setup || fail "window: exit status $?: $(cat "$WORK/window.err")"
    expect_config "$WORK/window" "$SILENT" "window: Down, Enter"
  else
    echo "xdotool not found: window keys not checked"
    kill $setup
    wait $setup
  fi
  # The settings in the window: Right makes the window bigger, Enter saves.
  if command -v xdotool > /dev/null; then
    printf 'scale = 3\n' > "$SETTINGS"
    DISPLAY=$display setsid "$SETUP" --settings < /dev/null > "$WORK/settings-window.err" 2>&1 &
    setup=$!
    window=$(DISPLAY=$display xdotool search --sync --name "player settings" | head -1)
    DISPLAY=$display xdotool windowfocus --sync "$window" key Right Return
    wait $setup || fail "settings window: exit status $?: $(cat "$WORK/settings-window.err")"
    grep -qx "scale = 4" "$SETTINGS" || fail "settings window, Right, Enter: $(cat "$SETTINGS")"
  fi
  # Closing the window writes nothing.
  DISPLAY=$display setsid "$SETUP" --dir "$WORK/closed" < /dev/null > /dev/null 2>&1 &
  setup=$!
  sleep 1.5
  kill $setup
  wait $setup
  expect_nothing "$WORK/closed" $? "window closed"
  kill $xvfb
  wait $xvfb 2> /dev/null
fi

[ $failures -eq 0 ] && echo "setup program: all checks passed"
exit $((failures > 0))
