"""Held key and button presses for the Python end-to-end tests: the helpers of
e2e_lib.sh, so that every test presses for as long as the shell ones do."""
import os
import subprocess

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e_lib.sh")


def _run(helper, argument):
    subprocess.run(["bash", "-c", 'source "$0" && "$@"', LIB, helper, argument], check=True)


def press_key(keysym):
    """Presses and releases one key (an X keysym, modifiers allowed: alt+F4)."""
    _run("press_key", keysym)


def press_button(button):
    """Presses and releases one mouse button where the pointer is."""
    _run("press_button", str(button))
