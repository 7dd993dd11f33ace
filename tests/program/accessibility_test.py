#!/usr/bin/python3
"""What a screen reader finds in the running program, read over AT-SPI as a screen reader reads it.

Runs the program on an Xvfb of its own, inside the D-Bus session this script is started in (see
accessibility_test.sh), and checks the window's frame, the ticket's button with its name and
description, that nothing in the tree is unnamed, and the ticket's action before and after it is
done: the action freezes the draw, which the screen shows by no longer changing and the button by
being checked, announced as it changes, and done again resumes it. The texts are read in the
language LANGUAGE names (en, the default, or de), which the caller's locale must choose.
Usage: accessibility_test.py PROGRAM [LANGUAGE]
"""
import hashlib
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The bindings mark the Action interface's methods deprecated for successors this libatspi lacks.
warnings.filterwarnings("ignore", category=DeprecationWarning)

program = sys.argv[1]
language = sys.argv[2] if len(sys.argv) > 2 else "en"
failures = []

# What a screen reader reads in each language. The action names stay the same in every language,
# as AT-SPI wants them; their spoken names are Qt's to pass on (Qt 6.4's bridge does not).
TEXTS = {
    "en": {"ticket": "Ticket", "drawing": "Drawing", "tip": "Tip: ",
           "freeze description": "Freeze the draw on the current tip",
           "resume description": "Resume the draw"},
    "de": {"ticket": "Tippschein", "drawing": "Tipps werden gezogen", "tip": "Tipp: ",
           "freeze description": "Das Ziehen beim aktuellen Tipp anhalten",
           "resume description": "Das Ziehen fortsetzen"},
}
text = TEXTS[language]


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


# How long the script waits for what the program does within a second on an idle machine (start
# with its accessibility bus, show a new tip): ten times and more, so that it holds on two cores
# under a load of 15. A wait that is met ends at once.
PATIENCE = 30.0


def wait_for(condition, timeout=PATIENCE):
    """The condition's first true result, or its last false one after `timeout` seconds."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    return condition()


def start_xvfb():
    """An Xvfb of its own, from tools/x11/xvfb-server as every test's."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "x11",
                          "xvfb-server")
    server = subprocess.Popen([script, "640x480"], stdout=subprocess.PIPE, text=True)
    announced = server.stdout.readline().split()
    if not announced:
        raise RuntimeError("Xvfb did not start")
    return server, ":" + announced[0]


def screen(display):
    picture = subprocess.run(["import", "-display", display, "-window", "root", "rgb:-"],
                             check=True, capture_output=True).stdout
    return hashlib.sha256(picture).hexdigest()


def changes_within(display, seconds):
    """Whether the screen changes within `seconds`; a new tip comes every 80 ms while drawing."""
    first = screen(display)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(0.1)
        if screen(display) != first:
            return True
    return False


def find_application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == "zahlwerk":
            return application
    return None


def find_role(accessible, role):
    if accessible.get_role() == role:
        return accessible
    for index in range(accessible.get_child_count()):
        found = find_role(accessible.get_child_at_index(index), role)
        if found is not None:
            return found
    return None


def action_names(accessible):
    return [Atspi.Action.get_action_name(accessible, index) for index in range(accessible.get_n_actions())]


def first_action_description(accessible):
    return Atspi.Action.get_action_description(accessible, 0)


def do_action(accessible, name):
    accessible.do_action(action_names(accessible).index(name))


def registry_answers():
    try:
        return Atspi.get_desktop(0).get_child_count() >= 0
    except GLib.Error:
        return False


# A call to the program may wait as long as the script does, not libatspi's 0.8 s. The
# accessibility bus and its registry are started before the program, which joins them only once
# they run: a program that starts first waits for the bus, and may give up on a registry that
# takes long to start.
Atspi.set_timeout(int(PATIENCE * 1000), int(PATIENCE * 1000))
check(wait_for(registry_answers), "the accessibility registry does not answer")


def unnamed(accessible, path=""):
    """The roles, from the application down, of every object in the tree without a name."""
    path += "/" + accessible.get_role_name()
    found = [path] if not accessible.get_name() else []
    for index in range(accessible.get_child_count()):
        found += unnamed(accessible.get_child_at_index(index), path)
    return found


def checked(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.CHECKED)


# The checked state's changes as they are announced, each as (object's name, now checked).
announced = []
listener = Atspi.EventListener.new(
    lambda event: announced.append((event.source.get_name(), event.detail1 == 1)))
listener.register("object:state-changed:checked")


server, display = start_xvfb()
environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
environment.pop("WAYLAND_DISPLAY", None)
running = subprocess.Popen([program], env=environment)
try:
    application = wait_for(find_application)
    check(application is not None, "the program does not show up on the accessibility bus")
    if application is None:
        sys.exit(1)
    frame = wait_for(lambda: find_role(application, Atspi.Role.FRAME))
    check(frame is not None, "the window is not announced as a frame")
    check(frame is not None and frame.get_name() == "Zahlwerk",
          "the frame is not named Zahlwerk: %r" % (frame and frame.get_name()))
    ticket = wait_for(lambda: find_role(application, Atspi.Role.PUSH_BUTTON))
    check(ticket is not None, "the ticket is not announced as a push button")
    if ticket is None:
        sys.exit(1)
    check(ticket.get_name() == text["ticket"], "the ticket is named %r" % ticket.get_name())
    check(wait_for(lambda: ticket.get_description() == text["drawing"]),
          "the running ticket is described as %r, not %r" % (ticket.get_description(),
                                                            text["drawing"]))
    check(action_names(ticket)[:1] == ["freeze"],
          "the running ticket's first action is not freeze: %r" % action_names(ticket))
    check(first_action_description(ticket) == text["freeze description"],
          "the freeze action is described as %r" % first_action_description(ticket))
    check(changes_within(display, PATIENCE), "the ticket does not change while drawing")
    check(not unnamed(application), "unnamed in the tree: %r" % unnamed(application))
    check(not checked(ticket), "the drawing ticket is checked")

    do_action(ticket, "freeze")
    check(wait_for(lambda: (text["ticket"], True) in announced),
          "freezing is not announced as the ticket checked: %r" % announced)
    check(checked(ticket), "the frozen ticket is not checked")
    description = wait_for(lambda: ticket.get_description().startswith(text["tip"]) and
                           ticket.get_description())
    check(bool(description), "the frozen ticket is described as %r" % ticket.get_description())
    numbers = description[len(text["tip"]):].split() if description else []
    check(len(numbers) == 6 and numbers == sorted(numbers, key=int) and
          all(1 <= int(number) <= 49 for number in numbers),
          "the frozen ticket's description is not a tip of six numbers: %r" % description)
    check(action_names(ticket)[:1] == ["resume"],
          "the frozen ticket's first action is not resume: %r" % action_names(ticket))
    check(first_action_description(ticket) == text["resume description"],
          "the resume action is described as %r" % first_action_description(ticket))
    # A tick under way as the freeze lands may still change the picture once.
    wait_for(lambda: not changes_within(display, 0.5))
    check(not changes_within(display, 1.0), "the ticket goes on changing after freeze")
    check(ticket.get_description() == description, "the frozen tip changed")

    do_action(ticket, "resume")
    check(wait_for(lambda: (text["ticket"], False) in announced),
          "resuming is not announced as the ticket unchecked: %r" % announced)
    check(not checked(ticket), "the resumed ticket is checked")
    check(wait_for(lambda: ticket.get_description() == text["drawing"]),
          "the resumed ticket is described as %r" % ticket.get_description())
    check(action_names(ticket)[:1] == ["freeze"],
          "the resumed ticket's first action is not freeze: %r" % action_names(ticket))
    check(changes_within(display, PATIENCE), "the ticket does not change after resume")
finally:
    running.terminate()
    running.wait(10)
    server.terminate()
    server.wait(10)

sys.exit(1 if failures else 0)
