#!/usr/bin/env python3
"""The Windows package end to end under Wine: Quorlen.exe and Setup.exe.

Runs under its own X server (xvfb-run -a) with a fresh Wine prefix and home
folder. Every run works on a copy of the package, so the settings file that
the game writes lands in that copy's Files folder. The game is watched through
screenshots of the X screen and driven with real key presses and clicks from
xdotool.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "installer"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import e2e_input  # noqa: E402  (held presses)
import setup_wine_test  # noqa: E402  (Setup's answers, the shell-link reader)
import wine as wine_prefix  # noqa: E402

HANG_GUARD = 300  # seconds; only ends a stuck run, never judges speed
DEFAULT_SETTINGS = (b'{\r\n  "resolutionIndex": 3,\r\n  "fullscreen": false,\r\n'
                    b'  "targetFps": 120,\r\n  "showFps": false\r\n}\r\n')

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAILED: {what}", flush=True)
    return condition


# ---------------------------------------------------------------- the X screen

def screenshot():
    """The X screen as (width, height, RGB bytes)."""
    data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE, timeout=HANG_GUARD).stdout
    fields, offset = [], 0
    while len(fields) < 4:  # P6, width, height, maximum; then one white-space byte
        while data[offset:offset + 1].isspace():
            offset += 1
        start = offset
        while not data[offset:offset + 1].isspace():
            offset += 1
        fields.append(data[start:offset])
    return int(fields[1]), int(fields[2]), data[offset + 1:]


def pixel(shot, x, y):
    width, _, rgb = shot
    i = 3 * (y * width + x)
    return rgb[i], rgb[i + 1], rgb[i + 2]


def splash_shown(shot, area):
    """White all around the window's centre, with the logo's red in the middle."""
    x0, y0, width, height = area
    cx, cy = x0 + width // 2, y0 + height // 2
    around = [(cx + dx, cy + dy) for dx in (-width // 4, 0, width // 4) for dy in (-height // 4, height // 4)]
    white = all(pixel(shot, x, y) == (255, 255, 255) for x, y in around)
    logo = (pixel(shot, x, y) for x in range(cx - 100, cx + 100, 2) for y in range(cy - 50, cy + 50, 2))
    return white and any(r > g + 80 and r > b + 80 for r, g, b in logo)


def menu_shown(shot, area):
    """The menu's dusk sky: dark, but not the black of a window not yet drawn."""
    x0, y0, width, height = area
    points = [(x0 + width // 4, y0 + height // 4), (x0 + 3 * width // 4, y0 + height // 4),
              (x0 + width // 8, y0 + height // 2)]
    return all(20 < sum(pixel(shot, x, y)) < 3 * 160 for x, y in points)


def window_id():
    found = subprocess.run(["xdotool", "search", "--name", "^Quorlen$"], stdout=subprocess.PIPE, text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


def wait_for(condition, what):
    deadline = time.monotonic() + HANG_GUARD
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise RuntimeError(f"gave up waiting for {what}")


# ---------------------------------------------------------------- the game

class Game:
    """Quorlen.exe started in its Files folder, its console log in a file."""

    def __init__(self, wine, files):
        self.files = files
        self.log_path = os.path.join(files, "..", "console.log")
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([wine.wine, "Quorlen.exe"], cwd=files, env=wine.env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=subprocess.DEVNULL)
        wait_for(lambda: window_id() or self.process.poll() is not None, "the window")
        self.window = window_id()
        if self.window is None:
            raise RuntimeError(f"Quorlen.exe ended with {self.process.returncode} before its window showed")

    def area(self):
        """The window's client area on the screen: x, y, width, height."""
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window], stdout=subprocess.PIPE,
                               text=True).stdout
        values = dict(line.split("=", 1) for line in shell.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def shows_menu(self):
        return menu_shown(screenshot(), self.area()) or self.process.poll() is not None

    def focus_and_press(self, *keys):
        subprocess.run(["xdotool", "windowfocus", self.window], stderr=subprocess.DEVNULL)
        for key in keys:
            e2e_input.press_key(key)

    def click(self, x, y):
        subprocess.run(["xdotool", "windowfocus", self.window], stderr=subprocess.DEVNULL)
        subprocess.run(["xdotool", "mousemove", str(x), str(y)])
        time.sleep(0.1)
        e2e_input.press_button(1)

    def log_text(self):
        with open(self.log_path, "rb") as f:
            return f.read().replace(b"\r\n", b"\n")

    def wait_for_exit(self):
        code = self.process.wait(timeout=HANG_GUARD)
        self.log.close()
        return code, self.log_text()

    def quit_from_menu(self):
        """Escape on the menu until the game has ended (the first press may beat the focus)."""
        deadline = time.monotonic() + HANG_GUARD
        while self.process.poll() is None and time.monotonic() < deadline:
            self.focus_and_press("Escape")
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        return self.wait_for_exit()

    def settings(self):
        path = os.path.join(self.files, "settings.json")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()


def copy_package(package, root, name):
    folder = os.path.join(root, name)
    shutil.copytree(package, folder)
    return folder


def splash_then_menu(game):
    """Watches the screen until the menu shows; whether the splash was seen before it."""
    seen_splash = False
    while True:
        area = game.area()
        shot = screenshot()
        seen_splash = seen_splash or splash_shown(shot, area)
        if menu_shown(shot, area):
            return seen_splash
        if game.process.poll() is not None:
            return seen_splash


def pause_and_close(game):
    """Escape pauses the game, Alt+F4 closes it; it ends with exit code 0."""
    game.focus_and_press("Escape")
    game.focus_and_press("alt+F4")
    code, _ = game.wait_for_exit()
    expect(code == 0, f"exit code {code}")


def play_first_map(game):
    """From the menu to the first map of the map screen; the window's area."""
    wait_for(game.shows_menu, "the menu")
    x, y, width, height = game.area()
    game.click(x + 720 * width // 1920, y + 1014 * height // 1080)  # PLAY
    # The first map's button on the map screen; the same spot is inert on the main screen.
    def map_started():
        if b"Model loaded successfully" not in game.log_text() and game.process.poll() is None:
            game.click(x + width // 2, y + 134 * height // 1080)
            return False
        return True
    wait_for(map_started, "a map to load")
    return x, y, width, height


def window_pixels(area):
    """The window's pixels on the screen, row by row."""
    x0, y0, width, height = area
    screen_width, _, rgb = screenshot()
    return b"".join(rgb[3 * ((y0 + row) * screen_width + x0):3 * ((y0 + row) * screen_width + x0 + width)]
                    for row in range(height))


def settled_view(game, area):
    """The window once two looks half a second apart agree: the player stands still."""
    looks = [window_pixels(area)]
    def still():
        time.sleep(0.5)
        looks.append(window_pixels(area))
        return looks[-1] == looks[-2] or game.process.poll() is not None
    wait_for(still, "the view to settle")
    return looks[-1]


def game_group(root, wine, package):
    # ALSA's file plugin behind Wine's winmm records what the game plays.
    recording = os.path.join(root, "played.raw")
    with open(os.path.join(wine.home, ".asoundrc"), "w") as f:
        f.write(f'pcm.!default {{ type file slave.pcm "null" file "{recording}" format "raw" }}\n')

    print("case: first run shows the splash and the menu with music, F12 saves a screenshot, Escape quits",
          flush=True)
    files = os.path.join(copy_package(package, root, "first"), "Files")
    game = Game(wine, files)
    expect(splash_then_menu(game), "the splash (white with the logo) came before the menu")
    game.focus_and_press("F12")
    shot_file = os.path.join(files, "screenshot000.png")
    wait_for(lambda: os.path.exists(shot_file) or game.process.poll() is not None, "the F12 screenshot")
    code, log = game.quit_from_menu()
    expect(code == 0, f"exit code {code}")
    expect(game.settings() == DEFAULT_SETTINGS, f"settings.json {game.settings()!r}")
    with open(shot_file, "rb") as f:
        header = f.read(24)
    expect(header[:8] == b"\x89PNG\r\n\x1a\n" and header[16:24] == (1920).to_bytes(4, "big") + (1080).to_bytes(4, "big"),
           f"screenshot000.png is a 1920 x 1080 PNG: {header!r}")
    expect(b"WINDOW: Opened 800 x 450" in log and b"WINDOW: Closed" in log, f"the console log: {log!r}")
    expect(b"AUDIO:     > Backend:     winmm" in log, "the audio device opened through winmm")
    played = open(recording, "rb").read() if os.path.exists(recording) else b""
    # Not silence: a busy machine may leave gaps, but music fills much of the recording.
    expect(len(played) > 0 and played.count(0) < len(played) * 9 // 10,
           f"music was played: {len(played)} bytes, {played.count(0)} of them zero")

    print("case: a settings file with line feeds is read; it is rewritten with CR LF", flush=True)
    files = os.path.join(copy_package(package, root, "settings"), "Files")
    with open(os.path.join(files, "settings.json"), "wb") as f:
        f.write(b'{\n  "resolutionIndex": 0,\n  "fullscreen": false,\n  "targetFps": 60,\n  "showFps": true\n}\n')
    game = Game(wine, files)
    wait_for(game.shows_menu, "the menu")
    expect(game.area() == (320, 180, 1280, 720), f"a 1280 x 720 window centred on the screen: {game.area()}")
    code, _ = game.quit_from_menu()
    expect(code == 0, f"exit code {code}")
    expect(game.settings() == b'{\r\n  "resolutionIndex": 0,\r\n  "fullscreen": false,\r\n'
                              b'  "targetFps": 60,\r\n  "showFps": true\r\n}\r\n', f"settings.json {game.settings()!r}")

    print("case: fullscreen from the settings file covers the monitor", flush=True)
    files = os.path.join(copy_package(package, root, "fullscreen"), "Files")
    fullscreen = b'{\r\n  "resolutionIndex": 1,\r\n  "fullscreen": true,\r\n  "targetFps": 120,\r\n  "showFps": false\r\n}\r\n'
    with open(os.path.join(files, "settings.json"), "wb") as f:
        f.write(fullscreen)
    game = Game(wine, files)
    wait_for(game.shows_menu, "the menu")
    expect(game.area() == (0, 0, 1920, 1080), f"the window covers the 1920 x 1080 screen: {game.area()}")
    code, _ = game.quit_from_menu()
    expect(code == 0, f"exit code {code}")
    expect(game.settings() == fullscreen, f"settings.json {game.settings()!r}")

    print("case: a read-only settings file stays as it was", flush=True)
    files = os.path.join(copy_package(package, root, "readonly"), "Files")
    settings = os.path.join(files, "settings.json")
    kept = b'{"targetFps": 90}'
    with open(settings, "wb") as f:
        f.write(kept)
    os.chmod(settings, 0o444)
    game = Game(wine, files)
    wait_for(game.shows_menu, "the menu")
    code, log = game.quit_from_menu()
    expect(code == 0, f"exit code {code}")
    expect(game.settings() == kept, f"settings.json {game.settings()!r}")
    expect(sorted(os.listdir(files)) == sorted(os.listdir(os.path.join(package, "Files")) + ["settings.json"]),
           f"no file left behind: {sorted(os.listdir(files))}")
    expect(b"WARNING: FILEIO: [settings.json] Failed to save text file" in log, "the failed save is logged")

    print("case: a map from maps\\ is played with the cursor locked; Escape pauses, Alt+F4 closes", flush=True)
    files = os.path.join(copy_package(package, root, "play"), "Files")
    game = Game(wine, files)
    x, y, width, height = play_first_map(game)
    log = game.log_text()
    expect(b"MODEL: [maps\\" in log and b".obj] Model loaded successfully" in log, f"a map loaded from maps\\: {log!r}")
    # Mouse look: the pointer's motion is taken and the pointer put back at the centre.
    subprocess.run(["xdotool", "mousemove_relative", "--", "300", "120"])
    centre = f"x:{x + width // 2} y:{y + height // 2} "
    wait_for(lambda: subprocess.run(["xdotool", "getmouselocation"], stdout=subprocess.PIPE, text=True)
             .stdout.startswith(centre) or game.process.poll() is not None, "the pointer back at the centre")
    game.focus_and_press("Escape")
    game.focus_and_press("alt+F4")
    code, log = game.wait_for_exit()
    expect(code == 0, f"exit code {code}")
    expect(game.settings() == DEFAULT_SETTINGS, f"settings.json {game.settings()!r}")

    print("case: a map whose name is not ASCII (café.obj) is listed, loaded whole and played", flush=True)
    files = os.path.join(copy_package(package, root, "unicode-map"), "Files")
    maps = os.path.join(files, "maps")
    objs = sorted(name for name in os.listdir(maps) if name.lower().endswith(".obj"))
    shutil.copyfile(os.path.join(maps, objs[0]), os.path.join(maps, "café.obj"))
    for name in objs:  # the only map, so it is the first button
        os.remove(os.path.join(maps, name))
    game = Game(wine, files)
    play_first_map(game)
    log = game.log_text()
    expect("MODEL: [maps\\café.obj] Model loaded successfully".encode() in log,
           f"café.obj loaded from maps\\ with its meshes: {log!r}")
    pause_and_close(game)


# ---------------------------------------------------------------- saving settings

SETTINGS_LF = b'{\n  "resolutionIndex": 0,\n  "fullscreen": false,\n  "targetFps": 60,\n  "showFps": true\n}\n'
SETTINGS_SAVED = (b'{\r\n  "resolutionIndex": 0,\r\n  "fullscreen": false,\r\n'
                  b'  "targetFps": 60,\r\n  "showFps": true\r\n}\r\n')


def attribute_letters(wine, files, name):
    """The file's attributes as Windows' attrib shows them: a set of letters."""
    shown = subprocess.run([wine.wine, "attrib", name], cwd=files, env=wine.env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, timeout=HANG_GUARD).stdout
    return set(shown.split(b"\\", 1)[0][:-2].decode().split())  # the letters come before the drive


def files_with_lf_settings(package, root, name):
    """The Files folder of a copy of the package whose settings.json has line feeds (a save writes CR LF)."""
    files = os.path.join(copy_package(package, root, name), "Files")
    with open(os.path.join(files, "settings.json"), "wb") as f:
        f.write(SETTINGS_LF)
    return files


def saves_group(root, wine, package, hold_open):
    print("case: the settings are saved while another program holds settings.json open without delete sharing",
          flush=True)
    files = files_with_lf_settings(package, root, "held")
    holder = subprocess.Popen([wine.wine, hold_open, "settings.json"], cwd=files, env=wine.env,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    expect(holder.stdout.readline().strip() == b"held", "the other program holds settings.json open")
    game = Game(wine, files)
    wait_for(game.shows_menu, "the menu")
    code, log = game.quit_from_menu()
    holder.stdin.close()
    holder.wait(timeout=HANG_GUARD)
    expect(code == 0, f"exit code {code}")
    expect(game.settings() == SETTINGS_SAVED, f"settings.json {game.settings()!r}")
    expect(b"Failed to save" not in log, "no failed save is logged")
    expect(sorted(os.listdir(files)) == sorted(os.listdir(os.path.join(package, "Files")) + ["settings.json"]),
           f"no file left behind: {sorted(os.listdir(files))}")

    print("case: a hidden settings.json stays hidden once saved", flush=True)
    files = files_with_lf_settings(package, root, "hidden")
    subprocess.run([wine.wine, "attrib", "+h", "settings.json"], cwd=files, env=wine.env, timeout=HANG_GUARD,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    expect("H" in attribute_letters(wine, files, "settings.json"), "settings.json is hidden before the save")
    game = Game(wine, files)
    wait_for(game.shows_menu, "the menu")
    code, _ = game.quit_from_menu()
    expect(code == 0, f"exit code {code}")
    expect(game.settings() == SETTINGS_SAVED, f"settings.json {game.settings()!r}")
    letters = attribute_letters(wine, files, "settings.json")
    expect("H" in letters, f"settings.json is still hidden after the save: {sorted(letters)}")


# ---------------------------------------------------------------- maps and links

def tiny_png(size, rgb):
    """A size x size PNG of one colour."""
    def chunk(kind, data):
        return (len(data).to_bytes(4, "big") + kind + data
                + (zlib.crc32(kind + data) & 0xFFFFFFFF).to_bytes(4, "big"))
    rows = b"".join(b"\0" + bytes(rgb) * size for _ in range(size))
    header = size.to_bytes(4, "big") * 2 + bytes([8, 2, 0, 0, 0])
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def links_group(root, wine, package):
    print("case: a map's library and picture behind links out of maps\\ are not read, those behind a link "
          "that stays inside are, and so are those named with backslashes between folders; the map loads",
          flush=True)
    folder = copy_package(package, root, "links")
    files = os.path.join(folder, "Files")
    maps = os.path.join(files, "maps")
    outside = os.path.join(folder, "outside")
    os.makedirs(outside)
    for name in os.listdir(maps):
        os.remove(os.path.join(maps, name))
    with open(os.path.join(outside, "far.mtl"), "w") as f:
        f.write("newmtl far\nKd 1 0 0\n")
    with open(os.path.join(outside, "far.png"), "wb") as f:
        f.write(tiny_png(4, (255, 0, 0)))
    with open(os.path.join(maps, "near.png"), "wb") as f:
        f.write(tiny_png(2, (0, 255, 0)))
    with open(os.path.join(maps, "near.mtl"), "w") as f:
        f.write("newmtl near\nKd 0 1 0\nmap_Kd in/near.png\nnewmtl farpicture\nKd 0 0 1\nmap_Kd far.png\n")
    # Links made on the Unix side of Wine's drive, which Wine follows as
    # Windows follows links and junctions: a folder link out, a file link
    # out, and a folder link to the map's own folder.
    os.symlink(outside, os.path.join(maps, "out"))
    os.symlink(os.path.join(outside, "far.png"), os.path.join(maps, "far.png"))
    os.symlink(".", os.path.join(maps, "in"))
    # Windows names: a library and a picture in folders below, named with
    # backslashes (a library's pictures are named from the map's folder).
    os.makedirs(os.path.join(maps, "sub"))
    os.makedirs(os.path.join(maps, "pics"))
    with open(os.path.join(maps, "sub", "deep.mtl"), "w") as f:
        f.write("newmtl deep\nKd 1 1 0\nmap_Kd pics\\deep.png\n")
    with open(os.path.join(maps, "pics", "deep.png"), "wb") as f:
        f.write(tiny_png(3, (255, 255, 0)))
    with open(os.path.join(maps, "links.obj"), "w") as f:
        f.write("mtllib out/far.mtl\nmtllib in/near.mtl\nmtllib sub\\deep.mtl\n"
                "v -20 -1 -20\nv 20 -1 -20\nv 20 -1 20\nv -20 -1 20\n"
                "usemtl near\nf 1 2 3 4\nusemtl farpicture\nf 4 3 2 1\nusemtl deep\nf 1 3 4\n")
    game = Game(wine, files)
    play_first_map(game)
    log = game.log_text()
    expect(b"MODEL: [maps\\links.obj] Model loaded successfully (3 meshes, 3 materials)" in log,
           f"links.obj loaded with the materials of near.mtl and sub\\deep.mtl: {log!r}")
    expect(b"Texture loaded successfully (3x3)" in log,
           f"the picture named pics\\deep.png in sub\\deep.mtl is read: {log!r}")
    expect(b"Material library out/far.mtl lies outside the map's folder: skipped" in log,
           f"the library through the folder link out is refused: {log!r}")
    expect(b"Texture far.png lies outside the map's folder: skipped" in log,
           f"the picture linked out is refused: {log!r}")
    expect(b"Texture loaded successfully (2x2)" in log and b"(4x4)" not in log,
           f"the picture through the link inside is read, the one outside never: {log!r}")
    pause_and_close(game)


# ---------------------------------------------------------------- keys by position

def keys_group(root, wine, package):
    print("case: the keys at W, A, S and D's places move the player, Z's place does not, on the layout X has",
          flush=True)
    # On a French (AZERTY) layout the key where QWERTY has W prints Z, A's
    # prints Q, and Z's prints W. Wine reads the layout when the game starts.
    # Some X servers refuse keymap changes; the keys are then checked on the
    # US layout, where labels and places agree.
    subprocess.run(["setxkbmap", "fr"])
    french = "layout:     fr" in subprocess.run(["setxkbmap", "-query"], stdout=subprocess.PIPE, text=True).stdout
    print(f"X keyboard layout: {'fr' if french else 'us (the server kept it)'}", flush=True)
    labels = {"W": "z", "A": "q", "S": "s", "D": "d", "Z": "w"} if french else \
             {"W": "w", "A": "a", "S": "s", "D": "d", "Z": "z"}
    files = os.path.join(copy_package(package, root, "keys"), "Files")
    game = Game(wine, files)
    area = play_first_map(game)
    subprocess.run(["xdotool", "windowfocus", game.window], stderr=subprocess.DEVNULL)
    # By the keysym each key prints on this layout; X sends the key's own place.
    for position, moves in (("Z", False), ("W", True), ("A", True), ("S", True), ("D", True)):
        label = labels[position]
        before = settled_view(game, area)
        subprocess.run(["xdotool", "keydown", label])
        time.sleep(0.6)
        subprocess.run(["xdotool", "keyup", label])
        time.sleep(0.3)
        moved = window_pixels(area) != before
        expect(moved == moves, f"the key printed {label!r}, at {position}'s place, "
                               f"{'moved' if moved else 'did not move'} the player")
    pause_and_close(game)


# ---------------------------------------------------------------- Setup

def setup_group(root, wine, package):
    print("case: Setup from the package links the desktop to its Files\\Quorlen.exe", flush=True)
    folder = copy_package(package, root, "installed")
    output, code = setup_wine_test.run_setup(wine, os.path.join(folder, "Setup.exe"), "y", ())
    expect(code == 0, f"Setup's exit code {code}: {output!r}")
    expect(b"Success! A shortcut to Quorlen has been created on your Desktop." in output, f"Setup said {output!r}")
    if not expect(os.path.isfile(wine.link), "the shortcut is saved"):
        return
    # Target, working directory Files, icon and description, as the installer's own tests read them.
    setup_wine_test.expect_installed(wine, setup_wine_test.windows_path(folder))
    expect(setup_wine_test.failures == [], f"Setup and its shortcut: {setup_wine_test.failures}")


# ---------------------------------------------------------------- the package itself

CONTENT = ["Font1.ttf", "logo.png", "die.png", "bc.png", "music.wav", "die.wav", "pause.wav", "city.wav", "grap.wav",
           "damage.wav", "click.wav"]
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "opengl32.dll", "winmm.dll", "msvcrt.dll", "ole32.dll",
               "shell32.dll"}


def imported_dlls(program):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", program], check=True, stdout=subprocess.PIPE,
                          text=True).stdout
    return {line.split("DLL Name:")[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line}


def layout_group(package, zip_file):
    print("case: the package holds Setup.exe, and Files with the game, its icon, content and maps", flush=True)
    files = os.path.join(package, "Files")
    expect(os.path.isfile(os.path.join(package, "Setup.exe")), "Setup.exe")
    for name in ["Quorlen.exe", "icon.ico"] + CONTENT:
        expect(os.path.isfile(os.path.join(files, name)), f"Files/{name}")
    maps = [name for name in os.listdir(os.path.join(files, "maps")) if name.lower().endswith(".obj")]
    expect(len(maps) > 0, f"maps in Files/maps: {maps}")
    icon = subprocess.run(["identify", "-format", "%wx%h ", os.path.join(files, "icon.ico")], stdout=subprocess.PIPE,
                          text=True).stdout.split()
    expect(icon == ["16x16", "32x32", "48x48", "256x256"], f"icon.ico sizes {icon}")

    print("case: both programs import Windows system DLLs only", flush=True)
    for program in (os.path.join(package, "Setup.exe"), os.path.join(files, "Quorlen.exe")):
        extra = imported_dlls(program) - SYSTEM_DLLS
        expect(not extra, f"{os.path.basename(program)} imports {sorted(extra)}")

    print("case: the zip holds the package's folder as it is", flush=True)
    laid_out = sorted(os.path.relpath(os.path.join(folder, name), os.path.dirname(package))
                      for folder, _, names in os.walk(package) for name in names)
    with zipfile.ZipFile(zip_file) as archive:
        zipped = sorted(name for name in archive.namelist() if not name.endswith("/"))
        expect(archive.testzip() is None, "the zip reads back whole")
    expect(zipped == laid_out, f"zip {zipped} against folder {laid_out}")


GROUPS = {"game": game_group, "setup": setup_group, "keys": keys_group, "saves": saves_group,
          "links": links_group}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--package", required=True, help="the package folder: Setup.exe and Files/")
    parser.add_argument("--zip", help="the zipped package (group layout)")
    parser.add_argument("--wine")
    parser.add_argument("--wineserver")
    parser.add_argument("--hold-open", help="hold_open.exe, which holds a file open (group saves)")
    parser.add_argument("--group", required=True, choices=[*GROUPS, "layout"])
    args = parser.parse_args()
    if args.group == "layout":
        layout_group(args.package, args.zip)
        print("\n".join(failures) if failures else "all cases passed")
        return 1 if failures else 0
    with tempfile.TemporaryDirectory(prefix="windows-package-") as root:
        wine = wine_prefix.Wine(root, args.wine, args.wineserver)
        try:
            if args.group == "saves":
                saves_group(root, wine, args.package, args.hold_open)
            else:
                GROUPS[args.group](root, wine, args.package)
        finally:
            wine.close()
    print("\n".join(failures) if failures else "all cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
