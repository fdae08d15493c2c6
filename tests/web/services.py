"""What the browser tests need beside a browser: a private X server (tests/scripts/xvfb.sh, which
lets Xvfb pick its own display), a private pulseaudio server whose only sink is a null sink,
recorded with parec, and the waiting the drivers share."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

XVFB_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "xvfb.sh")


def poll(evaluate, expression, timeout, what=None):
    """Evaluates a page expression until it is truthy and returns its value; an evaluation that
    fails counts as not yet (the page is between two documents)."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = evaluate(expression)
        except RuntimeError:
            value = None
        if value:
            return value
        time.sleep(0.02)
    raise TimeoutError(f"waited {timeout} s for {what or expression}")


def stop(proc):
    """Asks a program to end, and ends it if it has not within ten seconds."""
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def on_a_private_x_server(size="1400x1100"):
    """Runs this program again on an X server of its own (tests/scripts/xvfb.sh, which ends it with
    the program), unless it already runs on one; never on the display of whoever started it."""
    if os.environ.get("WUPPIKA_PRIVATE_X") == "1":
        return
    os.execvp("sh", ["sh", XVFB_SH, size, "env", "WUPPIKA_PRIVATE_X=1", sys.executable] + sys.argv)


class Pulse:
    """A pulseaudio server on a socket in a scratch folder, with one null sink at 48000 Hz that is
    the default; record() starts parec on the sink's monitor."""

    RATE = 48000

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="wuppika-pulse-")
        self.socket = os.path.join(self.work, "native")
        config = os.path.join(self.work, "default.pa")
        with open(config, "w") as f:
            f.write(f"load-module module-native-protocol-unix socket={self.socket} auth-anonymous=1\n"
                    f"load-module module-null-sink sink_name=wuppika rate={self.RATE} channels=2\n"
                    "set-default-sink wuppika\n")
        env = dict(os.environ, HOME=self.work, PULSE_RUNTIME_PATH=os.path.join(self.work, "runtime"))
        env.pop("PULSE_SERVER", None)
        self.log = open(os.path.join(self.work, "pulse.log"), "w")
        self.proc = subprocess.Popen(["pulseaudio", "-n", "-F", config, "--daemonize=no", "--exit-idle-time=-1",
                                      "--use-pid-file=no", "--log-target=stderr"],
                                     env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        self.recorder = None
        for _ in range(100):
            if subprocess.run(["pactl", "info"], env=self.env(), capture_output=True).returncode == 0:
                return
            if self.proc.poll() is not None:
                break
            time.sleep(0.1)
        self.close()
        raise RuntimeError("pulseaudio did not start")

    def env(self, base=None):
        """An environment whose programs sound through this server only."""
        env = dict(base or os.environ)
        env["PULSE_SERVER"] = "unix:" + self.socket
        return env

    def record(self, path):
        """Records the sink, mono 32-bit floats, into the file until stop_recording()."""
        self.recording = open(path, "wb")
        self.recorder = subprocess.Popen(["parec", "-d", "wuppika.monitor", "--format=float32le",
                                          f"--rate={self.RATE}", "--channels=1", "--latency-msec=20", "--raw"],
                                         env=self.env(), stdout=self.recording, stderr=subprocess.DEVNULL)
        # Returns once the recording runs, so that nothing played from now on is missed.
        end = time.monotonic() + 10
        while os.path.getsize(path) == 0 and time.monotonic() < end and self.recorder.poll() is None:
            time.sleep(0.02)
        if os.path.getsize(path) == 0:
            raise RuntimeError("parec records nothing")

    def stop_recording(self):
        if self.recorder:
            self.recorder.send_signal(signal.SIGINT)
            try:
                self.recorder.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.recorder.kill()
                self.recorder.wait()
            self.recorder = None
            self.recording.close()

    def close(self):
        self.stop_recording()
        stop(self.proc)
        self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)
