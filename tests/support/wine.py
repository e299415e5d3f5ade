"""The one way the tests run Windows programs: Wine in a fresh prefix.

The build finds Wine once (WINE64 and WINESERVER in cmake/QuorlenDependencies.cmake)
and hands both programs to every Wine test as --wine and --wineserver.
"""

import glob
import os
import subprocess

HANG_GUARD = 300  # seconds; only ends a stuck run, never judges speed


def add_arguments(parser):
    """The command-line options that name Wine's programs."""
    parser.add_argument("--wine", required=True, help="the wine64 program")
    parser.add_argument("--wineserver", required=True, help="the wineserver program")


class Wine:
    """A fresh Wine prefix and home folder under root, made ready to run programs in."""

    def __init__(self, root, wine, wineserver):
        self.wine, self.wineserver = wine, wineserver
        self.home = os.path.join(root, "home")
        os.makedirs(os.path.join(self.home, "Desktop"))
        # Wine's own temporary files go under root too, and so are removed with it.
        os.makedirs(os.path.join(root, "tmp"))
        self.env = dict(os.environ, HOME=self.home, WINEPREFIX=os.path.join(root, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", TMPDIR=os.path.join(root, "tmp"))
        subprocess.run([wine, "wineboot", "-i"], env=self.env, timeout=HANG_GUARD, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([wineserver, "-w"], env=self.env, timeout=HANG_GUARD)
        # Wine maps the user's desktop folder into the prefix.
        desktops = glob.glob(os.path.join(self.env["WINEPREFIX"], "drive_c/users/*/Desktop"))
        desktops = [d for d in desktops if "/Public/" not in d]
        if len(desktops) != 1:
            raise RuntimeError(f"no single desktop folder: {desktops}")
        self.link = os.path.join(desktops[0], "Quorlen.lnk")

    def close(self):
        subprocess.run([self.wineserver, "-k"], env=self.env, timeout=HANG_GUARD)
        subprocess.run([self.wineserver, "-w"], env=self.env, timeout=HANG_GUARD)

    def map_drive(self, letter, unix_folder):
        os.symlink(unix_folder, os.path.join(self.env["WINEPREFIX"], "dosdevices", letter.lower() + ":"))
