"""A desktop of its own for a test that plays the game through a screen reader's channels.

Everything lives in one temporary folder (home, runtime folder, configuration) and every
service is the test's own: an X server (Xvfb, on the display it picks itself), a session bus,
the accessibility bus with its registry, and on request a window manager and a speech server.
Every process started here dies with the test, even when the test itself is killed.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # A test that CTest kills on its timeout leaves nothing running behind it.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)
    os.setpgrp()


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def cannot(message):
    """A desktop that cannot start here: skipped on a developer's machine, a failure in CI."""
    if os.environ.get("CI") == "true":
        fail("the desktop did not start: " + message)
    print("screenreader: skipped, the desktop cannot start here: " + message, flush=True)
    raise SystemExit(0)


def need(*programs):
    for program in programs:
        if not shutil.which(program):
            cannot("%s is missing (scripts/install-deps installs it)" % program)


class Desktop:
    def __init__(self, window_manager=False, speech=False, screen="1024x768x24"):
        need("Xvfb", "xprop", "dbus-daemon", "dbus-send", "/usr/libexec/at-spi-bus-launcher")
        if window_manager:
            need("openbox", "xmessage")
        if speech:
            need("speech-dispatcher")
        self.screen = screen
        self.processes = []
        self.root = tempfile.mkdtemp(prefix="vorraks-desktop-")
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "XDG_", "QT_", "WAYLAND", "DISPLAY",
                                    "SPEECHD", "XAUTHORITY", "GTK_"))}
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), NO_AT_BRIDGE="0",
                   LANG="C.UTF-8", LC_ALL="C.UTF-8", GTK_A11Y="atspi")
        self.env = env
        try:
            self._start_x()
            self._start_session_bus()
            self._start_accessibility_bus()
            if window_manager:
                self.start(["openbox", "--sm-disable", "--config-file", self._openbox_config()],
                           quiet=True)
                self._await_window_manager()
            if speech:
                self._configure_speech()
        except BaseException:
            self.close()
            raise
        # This process is a client of the same desktop.
        os.environ.clear()
        os.environ.update(self.env)

    # Processes ----------------------------------------------------------------------------

    def start(self, argv, quiet=False, **kwargs):
        out = subprocess.DEVNULL if quiet else None
        kwargs.setdefault("stdout", out)
        kwargs.setdefault("stderr", out)
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env), preexec_fn=_die_with_parent,
                                   **kwargs)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + 3
        for process in reversed(self.processes):
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        self.processes.clear()
        # The document portal a desktop starts mounts itself in the runtime folder.
        portal = os.path.join(self.root, "run", "doc")
        if os.path.ismount(portal) and shutil.which("fusermount3"):
            subprocess.run(["fusermount3", "-u", "-z", portal], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # Services -----------------------------------------------------------------------------

    def _read_line(self, fd, what, timeout=10):
        deadline = time.monotonic() + timeout
        data = b""
        os.set_blocking(fd, False)
        while b"\n" not in data:
            if time.monotonic() > deadline:
                cannot("%s did not start" % what)
            try:
                chunk = os.read(fd, 256)
            except BlockingIOError:
                time.sleep(0.02)
                continue
            if not chunk:
                cannot("%s ended before it said where it is" % what)
            data += chunk
        os.close(fd)
        return data.split(b"\n")[0].decode().strip()

    def _start_x(self):
        """Xvfb on a display number asked for, so that it takes the display's lock file: the
        desktops' XWayland servers, which other tests start beside this one, choose their
        numbers by those files, and an Xvfb without one (as -displayfd starts it) now and then
        lost its clients to them. Where the number is taken Xvfb ends at once and the next is
        tried; it is ours once the lock names it and it answers."""
        number = 100 + os.getpid() % 400
        for _ in range(20):
            display = ":%d" % number
            xvfb = self.start(["Xvfb", display, "-screen", "0", self.screen, "-nolisten", "tcp",
                               "-noreset"], quiet=True)
            deadline = time.monotonic() + 30
            while xvfb.poll() is None and time.monotonic() < deadline:
                try:
                    with open("/tmp/.X%d-lock" % number) as f:
                        ours = f.read().strip() == str(xvfb.pid)
                except OSError:
                    ours = False
                if ours and self._answers(display):
                    self.env["DISPLAY"] = display
                    return
                time.sleep(0.05)
            if xvfb.poll() is None:
                xvfb.kill()
            xvfb.wait()
            self.processes.remove(xvfb)
            number += 1
        cannot("Xvfb did not start")

    def _clients(self):
        listing = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=self.env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return "0x" in listing.stdout

    def _await_window_manager(self):
        """openbox names itself on the root before it has finished starting, and a window mapped
        in that moment may never be managed: the game's window would never show. It is ready
        once it manages a window of ours; a probe it lost is made again."""
        for _ in range(10):
            probe = self.start(["xmessage", "-geometry", "+0+0", "vorraks"], quiet=True)
            deadline = time.monotonic() + 2
            managed = False
            while time.monotonic() < deadline and not managed:
                managed = self._clients()
                time.sleep(0.05)
            probe.kill()
            probe.wait()
            self.processes.remove(probe)
            if managed:
                deadline = time.monotonic() + 10
                while self._clients() and time.monotonic() < deadline:
                    time.sleep(0.05)
                return
        cannot("openbox managed no window")

    @staticmethod
    def _answers(display):
        try:
            return subprocess.run(["xprop", "-display", display, "-root"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=5).returncode == 0
        except subprocess.TimeoutExpired:
            return False

    def _start_session_bus(self):
        read, write = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                    "--print-address=%d" % write], pass_fds=(write,), quiet=True)
        os.close(write)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read, "the session bus")

    def _start_accessibility_bus(self):
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], quiet=True)
        deadline = time.monotonic() + 10
        while True:
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True)
            if reply.returncode == 0 and "unix:" in reply.stdout:
                return
            if time.monotonic() > deadline:
                cannot("the accessibility bus did not start: " + reply.stderr.strip())
            time.sleep(0.05)

    def enable_accessibility(self):
        """Says on the session bus that assistive technology is on, as a screen reader does."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"],
                       env=self.env, check=True, capture_output=True)

    def _openbox_config(self):
        path = os.path.join(self.root, "openbox.xml")
        with open(path, "w") as f:
            f.write('<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc">'
                    '<focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>'
                    '<desktops><number>1</number></desktops></openbox_config>\n')
        return path

    def _configure_speech(self):
        # espeak-ng through libao's null output: real synthesis, no sound card.
        config = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf",
                    os.path.join(config, "modules", "espeak-ng.conf"))
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "libao"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\nDefaultLanguage "en"\nLogLevel 1\n')
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as f:
            f.write("default_driver=null\n")
