#!/usr/bin/python3
"""Reports each request to minimise a window (WM_CHANGE_STATE to IconicState, sent to the root window), as a
window manager would receive it. The test display has no window manager, so the request is all there is to see.
Prints "ready" once listening, then the id of each window asking, one per line, as 0x… hexadecimal."""
import ctypes
import sys

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XFlush.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("pad", ctypes.c_long * 24)]


xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]

CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
ICONIC_STATE = 3

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("cannot open display")
change_state = xlib.XInternAtom(display, b"WM_CHANGE_STATE", 0)
xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
xlib.XFlush(display)
print("ready", flush=True)
event = Event()
while True:
    xlib.XNextEvent(display, ctypes.byref(event))
    message = event.client
    if event.type == CLIENT_MESSAGE and message.message_type == change_state and message.data[0] == ICONIC_STATE:
        print(hex(message.window), flush=True)
