// window_closer NAME [TIMEOUT_MS]
//
// Waits on the X display in DISPLAY for a mapped top-level window titled NAME, prints how
// it was shown, then closes it the way a window manager does for the close box: a
// WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
//
// The printed line is "normal X,Y WxH" (the window's place and size on the root window),
// "maximized" or "minimized". Exit status 0 once the message is sent, 2 when no such
// window appeared in time, 3 without a display.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Polls the root window's direct children every 20 ms until one is viewable and its WM_NAME equals
// NAME exactly, or until the deadline passes. The found window is classified from its
// _NET_WM_STATE atoms and WM_HINTS, falling back to its geometry in root coordinates. It is then
// closed by sending it a WM_PROTOCOLS client message that carries WM_DELETE_WINDOW. XFetchName,
// XQueryTree, XGetWindowProperty and XGetWMHints each allocate memory that is handed back with
// XFree.
bool HasName(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) == 0 || title == nullptr) return false;
  const bool same = std::strcmp(title, name) == 0;
  XFree(title);
  return same;
}

// Only the root's direct children are searched, in the stacking order XQueryTree returns (bottom
// to top), so the lowest match wins; 0 means none.
Window FindMappedWindow(Display* display, const char* name) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return 0;
  }
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && HasName(display, children[i], name)) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The length is counted in 32-bit units, so at most 64 atoms are read. Xlib returns format-32 data
// as an array of long, which matches Atom. A missing property gives an empty list.
std::vector<Atom> NetWmState(Display* display, Window window) {
  std::vector<Atom> states;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64,
                         False, XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    states.assign(atoms, atoms + count);
    XFree(data);
  }
  return states;
}

bool Contains(const std::vector<Atom>& atoms, Atom atom) {
  for (Atom a : atoms) {
    if (a == atom) return true;
  }
  return false;
}

std::string Describe(Display* display, Window window) {
  const std::vector<Atom> states = NetWmState(display, window);
  // Both flags are required: a window maximized in one direction only is reported as normal.
  if (Contains(states, XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)) &&
      Contains(states, XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False))) {
    return "maximized";
  }
  bool iconic = Contains(states, XInternAtom(display, "_NET_WM_STATE_HIDDEN", False));
  if (XWMHints* hints = XGetWMHints(display, window)) {
    // The initial-state hint also counts as minimized, because a window manager may not have set
    // _NET_WM_STATE_HIDDEN yet.
    if ((hints->flags & StateHint) != 0 && hints->initial_state == IconicState) iconic = true;
    XFree(hints);
  }
  if (iconic) return "minimized";
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  int x = 0;
  int y = 0;
  Window child = 0;
  // Translating (0,0) gives the window's origin on the root; a 640x480 window there at 100,50
  // prints "normal 100,50 640x480".
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return "normal " + std::to_string(x) + "," + std::to_string(y) + " " +
         std::to_string(attributes.width) + "x" + std::to_string(attributes.height);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: window_closer NAME [TIMEOUT_MS]\n", stderr);
    return 64;
  }
  const char* name = argv[1];
  // If the text is not a number, strtol gives 0, so the deadline is already due: one lookup is
  // made, then the program exits with status 2.
  const long timeoutMs = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10000;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("window_closer: cannot open the display\n", stderr);
    return 3;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  Window window = 0;
  while ((window = FindMappedWindow(display, name)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "window_closer: no window \"%s\" appeared\n", name);
      XCloseDisplay(display);
      return 2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::printf("%s\n", Describe(display, window).c_str());
  // The line is flushed before the close request, so a reader sees it even if the closing disturbs
  // the test.
  std::fflush(stdout);

  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 lets data.l carry the atom; l[1] is the timestamp the protocol expects.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, the event goes to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  // XSync waits until the server has handled the send request before the connection is closed.
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
