// A stand-in for the web view, for tests under Wine: a child window and a line of JSON per event.
#include "standin_web_view.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// After windows.h.
#include <shellapi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace velmora::windows::testing {
namespace {

using nlohmann::json;

// Plays the web view behind the shell's WebView interface while a test driver steers it over a
// loopback socket. Calls from the shell go out as JSON lines. A reader thread cuts the incoming
// bytes into lines and posts each to the view's window, so the shell's event handlers run on the
// window's thread and not on the reader's. The window, the socket and the reader live as long as
// the view, and its destructor takes them down in a set order.
constexpr wchar_t kClassName[] = L"VelmoraStandInView";
// Carries a heap-allocated std::string in lParam; whoever handles the message must free it. The
// WM_APP range keeps it apart from system messages.
constexpr UINT kLineIn = WM_APP + 7;

// Every failure, a missing port variable included, comes back as INVALID_SOCKET, which the caller
// turns into one creation error.
SOCKET connectToDriver() {
  const char* port = std::getenv("VELMORA_STANDIN_PORT");
  if (!port) return INVALID_SOCKET;
  WSADATA data{};
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return INVALID_SOCKET;
  SOCKET link = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(std::atoi(port)));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Also covers a failed socket() call, since connecting an invalid socket fails too.
  if (connect(link, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    closesocket(link);
    return INVALID_SOCKET;
  }
  return link;
}

class StandInView : public WebView {
 public:
  StandInView(HWND parent, WebViewEvents events, SOCKET link) : events_(std::move(events)), link_(link) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &StandInView::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    // Windows expects a system colour index plus one here, so that the first colour differs from a
    // null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    // Created with no size; the view takes up room only once setBounds is called.
    window_ = CreateWindowExW(0, kClassName, L"Vue de test", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // Must be set before the reader starts, or the first line could arrive at a window that knows
    // no view and be dropped.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Started last because read() uses both link_ and window_.
    reader_ = std::thread([this] { read(); });
  }

  ~StandInView() override {
    // From here on a line that reaches the window procedure is freed without touching the view
    // being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    // Wakes the reader from its blocking recv; without it the join below could wait forever.
    shutdown(link_, SD_BOTH);
    closesocket(link_);
    // The reader posts to window_, so it must have ended before the window is destroyed.
    if (reader_.joinable()) reader_.join();
    DestroyWindow(window_);
  }

  void addScriptOnDocumentCreated(const std::string& script) override {
    send({{"kind", "script"}, {"source", script}});
  }
  void navigate(const std::string& uri) override {
    // The handler decides first. An allowed address is then requested as a GET and its status,
    // type and body join the same line; a refused one yields a line with "allowed" false and no
    // response.
    const bool allowed = events_.navigationStarting(uri);
    json line{{"kind", "navigate"}, {"uri", uri}, {"allowed", allowed}};
    if (allowed) describe(line, events_.resourceRequested({uri, "GET", {}}));
    send(line);
  }
  void postMessageAsJson(const std::string& text) override { send({{"kind", "post"}, {"json", text}}); }
  void executeScript(const std::string& script) override { send({{"kind", "execute"}, {"script", script}}); }
  void setBounds(const RECT& bounds) override {
    MoveWindow(window_, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
    send({{"kind", "bounds"}, {"width", bounds.right - bounds.left}, {"height", bounds.bottom - bounds.top}});
  }
  void setVisible(bool visible) override {
    ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
    send({{"kind", "visible"}, {"visible", visible}});
  }

 private:
  static void describe(json& line, const ResourceResponse& response) {
    line["status"] = response.status;
    line["contentType"] = response.contentType;
    line["body"] = response.body;
  }

  // What Explorer does when it starts again: its icons are gone (or, under Wine, may still be known), and every
  // top-level window is told "TaskbarCreated".
  void restartExplorer(bool iconLost) const {
    if (iconLost) {
      // The system knows a notification icon by its window and number together, so this removes
      // the one registered for the top-level window under number 1.
      NOTIFYICONDATAW data{};
      data.cbSize = sizeof(data);
      data.hWnd = GetAncestor(window_, GA_ROOT);
      data.uID = 1;
      Shell_NotifyIconW(NIM_DELETE, &data);
    }
    // Waits for the windows to handle the message, giving up on one after two seconds, so the
    // driver hears "explorerRestarted" only after they had their chance.
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    send({{"kind", "explorerRestarted"}});
  }

  // The main window as the system sees it: place, DPI, whether it shows, and the work area it was fitted to.
  json describeWindow() const {
    HWND top = GetAncestor(window_, GA_ROOT);
    RECT rect{};
    GetWindowRect(top, &rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // The work area is that of the monitor holding the largest part of the window, or of the
    // primary one when the window lies off every screen.
    GetMonitorInfoW(MonitorFromWindow(top, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    return {{"kind", "window"},
            {"rect", {rect.left, rect.top, rect.right, rect.bottom}},
            {"workArea", {area.left, area.top, area.right, area.bottom}},
            {"dpi", GetDpiForWindow(top)},
            {"visible", IsWindowVisible(top) != FALSE},
            {"iconic", IsIconic(top) != FALSE}};
  }

  void send(const json& line) const {
    // Ill-formed UTF-8 in a body or message is replaced, where the default handler would throw.
    // Newlines inside strings are escaped, so the one added here is the only one and marks the end
    // of the line.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    ::send(link_, text.data(), static_cast<int>(text.size()), 0);
  }

  // On the reader thread: each line goes to the window's thread.
  void read() {
    // TCP keeps no message borders: one recv may bring half a line or several. An unfinished rest
    // stays here until its newline arrives.
    std::string pending;
    char buffer[65536];
    for (;;) {
      const int got = recv(link_, buffer, sizeof(buffer), 0);
      // Zero means the driver closed the connection, a negative value an error or the destructor's
      // shutdown; each ends the thread.
      if (got <= 0) return;
      pending.append(buffer, got);
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        // Ownership of the string passes with the message to procedure().
        PostMessageW(window_, kLineIn, 0, reinterpret_cast<LPARAM>(new std::string(pending.substr(0, end))));
      }
    }
  }

  // Expects one JSON object per line, its "do" naming the action. An unknown action is ignored
  // without an answer.
  void perform(const std::string& text) {
    const json line = json::parse(text, nullptr, false);
    const std::string what = line.value("do", "");
    if (what == "fetch") {
      json answer{{"kind", "response"}, {"uri", line.value("uri", "")}};
      const json headers = line.value("headers", json::object());
      // Holds its own copy of the headers, so it does not depend on this call's locals. A missing
      // or non-text header answers nullopt; the contains check must come first, as [] on a const
      // object requires the key to exist.
      auto header = [headers](const char* name) -> std::optional<std::string> {
        if (!headers.is_object() || !headers.contains(name) || !headers[name].is_string()) return std::nullopt;
        return headers[name].get<std::string>();
      };
      describe(answer, events_.resourceRequested({line.value("uri", ""), line.value("method", "GET"), header}));
      send(answer);
    } else if (what == "navigate") {
      // The page goes somewhere: asked first, then loaded as a navigation of the host's own.
      const std::string uri = line.value("uri", "");
      const bool allowed = events_.navigationStarting(uri);
      send({{"kind", "navigation"}, {"uri", uri}, {"allowed", allowed}});
      // navigate() asks the handler again, so an allowed move produces two lines, "navigation"
      // then "navigate", and a refused one only the first.
      if (allowed) navigate(uri);
    } else if (what == "post") {
      events_.messageReceived(line.value("source", ""), line.value("message", ""));
    } else if (what == "crash") {
      events_.processFailed();
    } else if (what == "describe") {
      send(describeWindow());
    } else if (what == "explorerRestart") {
      restartExplorer(line.value("iconLost", false));
    } else if (what == "block") {
      // Sleeps on the window's thread on purpose: its messages, further driver lines included,
      // wait in the queue until "unblocked" has been sent.
      Sleep(line.value("milliseconds", 0));
      send({{"kind", "unblocked"}});
    }
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kLineIn) {
      // Takes ownership before looking for the view, so the text is freed even when there is none.
      std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(lParam));
      if (auto* self = reinterpret_cast<StandInView*>(GetWindowLongPtrW(window, GWLP_USERDATA))) self->perform(*line);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  WebViewEvents events_;
  SOCKET link_;
  HWND window_ = nullptr;
  std::thread reader_;
};

}  // namespace

// Calls done exactly once on each path, before returning. The forced failure is looked at first,
// so it needs no driver.
void makeStandInWebView(HWND parent, WebViewEvents events, WebViewCreated done) {
  if (const char* failure = std::getenv("VELMORA_STANDIN_FAIL")) return done(fail(std::string(failure)));
  SOCKET link = connectToDriver();
  if (link == INVALID_SOCKET) return done(fail(std::string("pas de pilote de test sur VELMORA_STANDIN_PORT")));
  std::unique_ptr<WebView> view = std::make_unique<StandInView>(parent, std::move(events), link);
  done(std::move(view));
}

}  // namespace velmora::windows::testing
