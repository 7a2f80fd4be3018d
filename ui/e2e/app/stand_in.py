"""What the stand-in services share: one JSON object per line, events and answers out on stdout and requests
in on stdin, served from the session bus's main loop."""
import json
import sys

from gi.repository import Gio, GLib


def emit(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


def serve(bus, name, handle):
    """Owns `name` on `bus` (saying "ready" once it is owned) and answers each request line with handle's reply,
    or the error it raised, until stdin closes."""
    loop = GLib.MainLoop()

    def on_input(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        try:
            emit({"reply": handle(json.loads(line))})
        except Exception as error:  # the test reads the failure
            emit({"error": str(error)})
        return True

    Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE,
                                   lambda *_: emit({"event": "ready"}), lambda *_: emit({"event": "lost"}))
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_input)
    loop.run()
