#!/usr/bin/env python3
"""Drives the real Quimbel window through AT-SPI, as a screen reader would, and checks what it
hears: folder headers as expandable tree items with their name and open state, file rows as
tree items with their name, icon buttons named by their tool tip and described by their item,
and what an edit says; then, started without a layout, the library of models with a model of
the user's named and described by its category and size. Run it on a display with a session bus:
    dbus-run-session -- xvfb-run -a python3 atspi_check.py PATH/TO/Quimbel
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

failures = []


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def wait_for(find, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            count = node.get_child_count()
        except gi.repository.GLib.Error:
            continue
        stack.extend(node.get_child_at_index(i) for i in reversed(range(count)))


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def named(app, name, role=None):
    for node in nodes(app):
        if node.get_name() == name and (role is None or node.get_role_name() == role):
            return node
    return None


def states(node):
    state_set = node.get_state_set()
    return {s for s in (Atspi.StateType.EXPANDABLE, Atspi.StateType.EXPANDED,
                        Atspi.StateType.COLLAPSED, Atspi.StateType.FOCUSABLE)
            if state_set.contains(s)}


def act(node, action):
    with warnings.catch_warnings():  # the newer name of get_action_name is not in 2.46
        warnings.simplefilter("ignore", DeprecationWarning)
        for i in range(node.get_n_actions()):
            if node.get_action_name(i) == action:
                return node.do_action(i)
    return False


def main():
    program = sys.argv[1]
    layout = {"format": "quimbel-layout", "version": 1,
              "folders": [{"name": "src", "folders": [{"name": "lib"}],
                           "files": ["main.cpp"]}]}
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, "Projet.quimbel")
        with open(path, "w", encoding="utf-8") as out:
            json.dump(layout, out)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=home,
                   QT_QPA_PLATFORM="xcb")
        window = subprocess.Popen([program, path], env=env)
        try:
            run(window)
        finally:
            window.terminate()
            window.wait(10)
        write_model(home)
        window = subprocess.Popen([program], env=env)
        try:
            run_library(window)
        finally:
            window.terminate()
            window.wait(10)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


def run(window):
    app = wait_for(lambda: application("Quimbel"))
    check("the window is on the accessibility bus", app is not None)
    if app is None:
        return
    src = wait_for(lambda: named(app, "src"))
    check("the folder « src » is announced", src is not None)
    if src is None:
        return
    check("a folder header is a tree item (%s)" % src.get_role_name(),
          src.get_role_name() in ("tree item", "table cell"))
    check("a closed folder is expandable and collapsed",
          states(src) >= {Atspi.StateType.EXPANDABLE, Atspi.StateType.COLLAPSED})
    check("opening it by its action", act(src, "Toggle") or act(src, "Press"))
    file_row = wait_for(lambda: named(app, "main.cpp"))
    check("the open folder shows its file « main.cpp »", file_row is not None)
    check("the open folder is expanded", Atspi.StateType.EXPANDED in states(src))
    if file_row is not None:
        check("a file row is a tree item, not expandable",
              file_row.get_role_name() in ("tree item", "table cell")
              and Atspi.StateType.EXPANDABLE not in states(file_row))
    descriptions = {node.get_description() for node in nodes(app)
                    if node.get_role_name() == "push button"
                    and node.get_name() == "Supprimer"}
    check("the delete buttons say what they delete",
          {"Supprimer le dossier « src »", "Supprimer le dossier « lib »",
           "Supprimer le fichier « main.cpp »"} <= descriptions)
    lib_delete = next((node for node in nodes(app)
                       if node.get_description() == "Supprimer le dossier « lib »"), None)
    check("the button deleting « lib » is there", lib_delete is not None)
    if lib_delete is not None:
        act(lib_delete, "Press")
        said = wait_for(lambda: named(app, "Dossier « lib » supprimé"), timeout=10)
        check("the deletion is announced", said is not None)
    check("the window is still running", window.poll() is None)


def write_model(home):
    """A model « Planning » in the category « Cours » of a models folder that the settings
    name."""
    models = os.path.join(home, "models")
    os.makedirs(os.path.join(models, "Cours"))
    model = {"format": "quimbel-layout", "version": 1, "description": "Un dossier par semaine",
             "folders": [{"name": "Semaine", "files": ["plan.txt"]}]}
    with open(os.path.join(models, "Cours", "Planning.quimbel"), "w", encoding="utf-8") as out:
        json.dump(model, out)
    os.makedirs(os.path.join(home, "Quimbel"), exist_ok=True)
    with open(os.path.join(home, "Quimbel", "Quimbel.conf"), "w", encoding="utf-8") as out:
        out.write("[General]\nmodelsFolder=%s\n" % models)


def run_library(window):
    app = wait_for(lambda: application("Quimbel"))
    check("the window without a layout is on the accessibility bus", app is not None)
    if app is None:
        return
    check("the search field is named", wait_for(lambda: named(app, "Rechercher un modèle"))
          is not None)
    model = wait_for(lambda: named(app, "Planning"))
    check("the model « Planning » is announced", model is not None)
    if model is not None:
        check("it is described by its category and size (%s)" % model.get_description(),
              model.get_description() == "Cours, 1 dossier, 1 fichier, Un dossier par semaine")
    check("the window is still running", window.poll() is None)


if __name__ == "__main__":
    sys.exit(main())
