#!/usr/bin/env python3
"""Setup.exe end to end under Wine.

Each group of cases gets a fresh Wine prefix and home folder of its own; run it
under its own X server (xvfb-run -a), where the license box is answered with
real key presses through xdotool and the pause prompt gets its key on standard
input. Checks standard output, the exit code and the saved Quorlen.lnk, which is
read with a parser of the shell-link format of its own.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import e2e_input  # noqa: E402  (held presses)
from wine import HANG_GUARD, Wine, add_arguments  # noqa: E402

BANNER = (b"=====================================\n"
          b"           QUORLEN - SETUP\n"
          b"=====================================\n\n")
DECLINED = (b"Installation cancelled.\n"
            b"You must accept the license agreement to install Quorlen.\n\n")
INSTALLED = (b"License accepted. Installing...\n\n"
             b"Success! A shortcut to Quorlen has been created on your Desktop.\n\n")
LICENSE_CAPTION = "Quorlen - License Agreement"


def files_missing(folder):
    return (b"ERROR: The \"Files\" folder was not found next to Setup.exe.\n"
            b"Expected folder: " + narrow(folder) + b"\n\n")


def executable_missing(executable):
    return (b"ERROR: Quorlen.exe was not found inside the Files folder.\n"
            b"Make sure Quorlen.exe is located at:\n" + narrow(executable) + b"\n\n")


def utf16_units(text):
    data = text.encode("utf-16-le")
    return struct.unpack(f"<{len(data) // 2}H", data)


def narrow(path):
    """What Setup prints for a path: the low byte of every UTF-16 code unit."""
    return bytes(unit & 0xFF for unit in utf16_units(path))


def windows_path(unix_path):
    """The Windows name of a Unix path through Wine's Z: drive."""
    return "Z:" + unix_path.replace("/", "\\")


# ---------------------------------------------------------------- shell links

LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
STRING_DATA = [(HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative_path"), (HAS_WORKING_DIR, "working_dir"),
               (HAS_ARGUMENTS, "arguments"), (HAS_ICON_LOCATION, "icon_location")]


def c_string(data, offset, unit=1):
    end = offset
    while data[end:end + unit] != b"\0" * unit:
        end += unit
    return data[offset:end]


def parse_link(data):
    """The parts of a .lnk file that a shortcut's properties live in."""
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C or data[4:20] != LINK_CLSID:
        raise ValueError("not a shell link")
    flags, = struct.unpack_from("<I", data, 20)
    icon_index, show_command, hotkey = struct.unpack_from("<iIH", data, 56)
    link = {"flags": flags, "icon_index": icon_index, "show_command": show_command, "hotkey": hotkey,
            "id_list": []}
    offset = 76
    if flags & HAS_ID_LIST:
        size, = struct.unpack_from("<H", data, offset)
        item = offset + 2
        while True:
            item_size, = struct.unpack_from("<H", data, item)
            if item_size == 0:
                break
            link["id_list"].append(data[item + 2:item + item_size])
            item += item_size
        offset += 2 + size
    if flags & HAS_LINK_INFO:
        (info_size, info_header_size, info_flags, _volume, base_offset, _network,
         suffix_offset) = struct.unpack_from("<7I", data, offset)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if info_header_size >= 0x24:
                base_unicode, suffix_unicode = struct.unpack_from("<2I", data, offset + 28)
                link["target"] = (c_string(data, offset + base_unicode, 2) +
                                  c_string(data, offset + suffix_unicode, 2)).decode("utf-16-le")
            else:
                link["target_ansi"] = c_string(data, offset + base_offset) + c_string(data, offset + suffix_offset)
        offset += info_size
    unit = 2 if flags & IS_UNICODE else 1
    for flag, name in STRING_DATA:
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            text = data[offset + 2:offset + 2 + count * unit]
            # Wine counts a terminating NUL that the format leaves out.
            link[name] = text.decode("utf-16-le" if unit == 2 else "cp1252").removesuffix("\0")
            offset += 2 + count * unit
    return link


def ansi(path):
    """A wide path in the Western code page, one '?' per code unit that has no byte there."""
    out = b""
    for unit in utf16_units(path):
        try:
            out += chr(unit).encode("cp1252") if not 0xD800 <= unit < 0xE000 else b"?"
        except UnicodeEncodeError:
            out += b"?"
    return out


def check_link(path, target, working_dir, icon, check_target=True):
    with open(path, "rb") as f:
        link = parse_link(f.read())
    flags = link["flags"]
    expect(flags & IS_UNICODE and flags & HAS_ID_LIST and flags & HAS_LINK_INFO, "link has its target")
    expect(not flags & HAS_ARGUMENTS and link["hotkey"] == 0 and link["show_command"] == 1,
           "link keeps the defaults")
    expect(link.get("name") == "Quorlen", f"description {link.get('name')!r}")
    expect(link.get("working_dir") == working_dir, f"working directory {link.get('working_dir')!r}")
    expect(link.get("icon_location") == icon, f"icon location {link.get('icon_location')!r}")
    expect(link["icon_index"] == 0, f"icon index {link['icon_index']}")
    if not check_target:
        return
    if "target" in link:
        expect(link["target"] == target, f"target {link['target']!r}")
    else:  # LinkInfo in the ANSI code page only: the item list holds the full names
        expect(link.get("target_ansi") == ansi(target), f"target {link.get('target_ansi')!r}")
    names = target.split("\\")[1:]
    items = link["id_list"][-len(names):]
    for name, item in zip(names, items):
        expect(name.encode("utf-16-le") + b"\0\0" in item, f"target item {name!r}")


# ---------------------------------------------------------------- running Setup

failures = []


def expect(condition, what):
    if not condition:
        failures.append(f"{current_case}: {what}")
        print(f"FAILED {current_case}: {what}", flush=True)


def run_setup(wine, program, answer, arguments):
    """Runs Setup, answers the license box with Y or N, then one key for the pause prompt."""
    process = subprocess.Popen([wine.wine, program, *arguments], env=wine.env, cwd=wine.home, stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    box = ["xdotool", "search", "--onlyvisible", "--name", f"^{LICENSE_CAPTION}$"]
    # Press the answer until the box is gone: the first key may come before the box has the focus.
    shown = False
    deadline = time.monotonic() + HANG_GUARD
    while process.poll() is None and time.monotonic() < deadline:
        if subprocess.run(box, stdout=subprocess.DEVNULL).returncode == 0:
            shown = True
            e2e_input.press_key(answer)
        elif shown:
            break
        time.sleep(0.2)
    expect(shown, "license box shown")
    output, _ = process.communicate(b"\n", timeout=HANG_GUARD)
    return output.replace(b"\r\n", b"\n"), process.returncode


def expect_run(wine, program, answer, messages, exit_code, arguments=()):
    output, code = run_setup(wine, program, answer, arguments)
    expected = BANNER + messages
    expect(output.startswith(expected), f"output {output!r}, expected {expected!r} first")
    expect(output[len(expected):].startswith(b"Press any key"), f"pause prompt last in {output!r}")
    expect(code == exit_code, f"exit code {code}, expected {exit_code}")


def install_folder(root, name, files=True, executable=True, icon=False, setup=None):
    folder = os.path.join(root, name)
    os.makedirs(folder, exist_ok=True)
    shutil.copy(setup, os.path.join(folder, "Setup.exe"))
    if files:
        os.makedirs(os.path.join(folder, "Files"), exist_ok=True)
        for wanted, file in ((executable, "Quorlen.exe"), (icon, "icon.ico")):
            if wanted:
                with open(os.path.join(folder, "Files", file), "wb") as f:
                    f.write(b"MZ")
    return folder


def expect_installed(wine, windows_folder, check_target=True):
    files = windows_folder + "\\Files"
    expect(os.path.isfile(wine.link), "shortcut saved")
    if os.path.isfile(wine.link):
        check_link(wine.link, files + "\\Quorlen.exe", files, files + "\\icon.ico", check_target)


# ---------------------------------------------------------------- cases

current_case = ""


def case(name, wine):
    """Starts a case on a desktop without a shortcut, so that none is left over from an earlier one."""
    global current_case
    current_case = name
    print(f"case {name}", flush=True)
    if os.path.exists(wine.link):
        os.remove(wine.link)


def checks_group(root, wine, setup):
    case("declined", wine)
    folder = install_folder(root, "declined", setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "n", DECLINED, 1)
    expect(not os.path.exists(wine.link), "no shortcut after declining")

    case("no Files folder", wine)
    folder = install_folder(root, "nofiles", files=False, setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y", files_missing(windows_path(folder) + "\\Files"), 1)

    case("a file named Files", wine)
    folder = install_folder(root, "filesfile", files=False, setup=setup)
    with open(os.path.join(folder, "Files"), "wb") as f:
        f.write(b"not a folder")
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y",
               executable_missing(windows_path(folder) + "\\Files\\Quorlen.exe"), 1)

    case("no Quorlen.exe", wine)
    folder = install_folder(root, "noexe", executable=False, setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y",
               executable_missing(windows_path(folder) + "\\Files\\Quorlen.exe"), 1)
    expect(not os.path.exists(wine.link), "no shortcut without the game")

    case("installed without icon.ico", wine)
    folder = install_folder(root, "game", setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y", INSTALLED, 0)
    expect_installed(wine, windows_path(folder))

    case("installed again over an old shortcut, arguments ignored", wine)
    with open(wine.link, "wb") as f:
        f.write(b"an old shortcut")
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y", INSTALLED, 0, arguments=["/S", "--uninstall"])
    expect_installed(wine, windows_path(folder))


def paths_group(root, wine, setup):
    case("folder outside ASCII, no Quorlen.exe", wine)
    name = "J\u00fcrgen \u20ac \u65e5\u672c \U0001F3AE"
    folder = install_folder(root, name, executable=False, setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y",
               executable_missing(windows_path(folder) + "\\Files\\Quorlen.exe"), 1)

    case("folder outside ASCII, installed", wine)
    folder = install_folder(root, name, setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y", INSTALLED, 0)
    expect_installed(wine, windows_path(folder))

    case("own path longer than MAX_PATH", wine)
    folder = os.path.join(root, *[f"a_folder_with_a_long_name_{i:02}" for i in range(12)])
    expect(len(windows_path(folder)) > 260, "path is long")
    folder = install_folder(root, folder, files=False, setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y", files_missing(windows_path(folder) + "\\Files"), 1)
    install_folder(root, folder, setup=setup)
    expect_run(wine, os.path.join(folder, "Setup.exe"), "y", INSTALLED, 0)
    # The shell link keeps its target within MAX_PATH; the wide string properties hold the whole path.
    expect_installed(wine, windows_path(folder), check_target=False)

    case("drive root", wine)
    drive = os.path.join(root, "drive")
    wine.map_drive("Q", install_folder(root, drive, files=False, setup=setup))
    expect_run(wine, "Q:\\Setup.exe", "y", files_missing("Q:\\Files"), 1)
    install_folder(root, drive, icon=True, setup=setup)
    expect_run(wine, "Q:\\Setup.exe", "y", INSTALLED, 0)
    expect_installed(wine, "Q:")


GROUPS = {"checks": checks_group, "paths": paths_group}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--setup", required=True)
    add_arguments(parser)
    parser.add_argument("--group", required=True, choices=GROUPS)
    args = parser.parse_args()
    # Wine counts its prefix's own path into a path's length: with a prefix deep
    # in a long $TMPDIR, a link to a target over MAX_PATH comes without its
    # item list. So the run's folder goes under /tmp, whatever $TMPDIR says, and
    # every case has the same paths wherever the test runs.
    base = "/tmp" if os.access("/tmp", os.W_OK) else None
    with tempfile.TemporaryDirectory(prefix="setup-wine-", dir=base) as root:
        wine = Wine(root, args.wine, args.wineserver)
        try:
            GROUPS[args.group](root, wine, args.setup)
        finally:
            wine.close()
    print("\n".join(failures) if failures else "all cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
