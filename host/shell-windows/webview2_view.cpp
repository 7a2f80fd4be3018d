// The web view on Windows: WebView2, loaded at run time.
#include "shell-windows/webview2_view.h"

#include <shlwapi.h>

#include <memory>
#include <optional>
#include <string>

#include "WebView2.h"
#include "platform/executable.h"
#include "platform/windows/wide_text.h"
#include "shell-windows/app_page.h"
#include "shell-windows/com_handler.h"

namespace velmora::windows {
namespace {

using Microsoft::WRL::ComPtr;
using CreateEnvironment = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                                   ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

// Puts a WebView2 browser view behind the WebView interface and turns its COM events into the
// shell's callbacks. Creation is asynchronous: makeWebView2 asks the loader for an environment,
// whose handler asks for a controller, whose handler builds the WebView2View. Both handlers share
// one Pending, so that finish can pass the outcome on at most once. The view's constructor fetches
// the core view, limits it and then registers its event handlers, and from then on page requests
// are answered by serve out of what the shell returns.
std::string failureText(const char* what, HRESULT result) {
  char code[16];
  // Eight hexadecimal digits and the closing zero fill nine of the sixteen characters; E_FAIL ends
  // the text with "(0x80004005)".
  wsprintfA(code, "%08lX", static_cast<unsigned long>(result));
  return std::string(what) + " (0x" + code + ")";
}

// A text WebView2 gave, freed with the task allocator.
std::string takeText(LPWSTR text) {
  // Callers start their pointers at null, so a getter that failed without setting one ends here as
  // an empty string.
  if (!text) return {};
  std::string narrowed = narrow(text);
  CoTaskMemFree(text);
  return narrowed;
}

// The event handlers hold a bare `this` and use events_, so the object must stay at one address
// and outlive the events it listens to.
class WebView2View : public WebView {
 public:
  WebView2View(ComPtr<ICoreWebView2Environment> environment, ComPtr<ICoreWebView2Controller> controller,
               WebViewEvents events)
      : environment_(std::move(environment)), controller_(std::move(controller)), events_(std::move(events)) {
    // First of the three, since confine and listen both call through view_.
    controller_->get_CoreWebView2(&view_);
    confine();
    listen();
  }

  // A destructor's body runs before its members are destroyed, so the browser side is closed while
  // events_ and the COM pointers still exist.
  ~WebView2View() override { controller_->Close(); }

  void addScriptOnDocumentCreated(const std::string& script) override {
    // The handler drops the identifier that removing the script would need, so an added script
    // stays as long as the view. Documents already created do not get it: add scripts before
    // navigating.
    view_->AddScriptToExecuteOnDocumentCreated(
        widen(script).c_str(),
        handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, HRESULT, LPCWSTR>([](HRESULT,
                                                                                                       LPCWSTR) {
          return S_OK;
        }).Get());
  }
  void navigate(const std::string& uri) override { view_->Navigate(widen(uri).c_str()); }
  void postMessageAsJson(const std::string& json) override { view_->PostWebMessageAsJson(widen(json).c_str()); }
  void executeScript(const std::string& script) override {
    // Neither the script's result nor its failure reaches the caller; the handler drops both.
    view_->ExecuteScript(widen(script).c_str(),
                         handler<ICoreWebView2ExecuteScriptCompletedHandler, HRESULT, LPCWSTR>([](HRESULT, LPCWSTR) {
                           return S_OK;
                         }).Get());
  }
  void setBounds(const RECT& bounds) override { controller_->put_Bounds(bounds); }
  void setVisible(bool visible) override { controller_->put_IsVisible(visible ? TRUE : FALSE); }

 private:
  // The page is the whole program: no browser menus, tools or status bar, and files dropped on the window reach
  // the page's own drag and drop instead of replacing the page.
  void confine() {
    ComPtr<ICoreWebView2Settings> settings;
    if (SUCCEEDED(view_->get_Settings(&settings))) {
#ifdef NDEBUG
      // Only builds with NDEBUG lose the developer tools; the others keep them for work on the
      // page.
      settings->put_AreDevToolsEnabled(FALSE);
#endif
      settings->put_AreDefaultContextMenusEnabled(FALSE);
      settings->put_IsStatusBarEnabled(FALSE);
      settings->put_IsZoomControlEnabled(FALSE);
    }
    // A runtime too old for this interface fails the query, and the view then goes on without the
    // setting.
    ComPtr<ICoreWebView2Controller4> dropping;
    // By its IID: the SDK declares none of its interfaces for MinGW-w64's __uuidof.
    if (SUCCEEDED(controller_->QueryInterface(IID_ICoreWebView2Controller4,
                                              reinterpret_cast<void**>(dropping.GetAddressOf())))) {
      dropping->put_AllowExternalDrop(FALSE);
    }
    // WebResourceRequested is raised only for addresses that match a filter. Without this one
    // serve would never run and the page's files would be looked for on the network.
    const std::wstring filter = widen(std::string(kAppOrigin) + "/*");
    view_->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  }

  void listen() {
    // Each registration overwrites the same token: no handler is removed on its own, they all end
    // with the view.
    EventRegistrationToken token{};
    view_->add_WebResourceRequested(
        handler<ICoreWebView2WebResourceRequestedEventHandler, ICoreWebView2*,
                ICoreWebView2WebResourceRequestedEventArgs*>([this](ICoreWebView2*,
                                                                    ICoreWebView2WebResourceRequestedEventArgs* args) {
          return serve(args);
        }).Get(),
        &token);
    view_->add_NavigationStarting(
        handler<ICoreWebView2NavigationStartingEventHandler, ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs*>(
            [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
              // The shell decides before the navigation goes on, and a false answer cancels it.
              LPWSTR uri = nullptr;
              args->get_Uri(&uri);
              if (!events_.navigationStarting(takeText(uri))) args->put_Cancel(TRUE);
              return S_OK;
            })
            .Get(),
        &token);
    // Marked as handled with no window supplied, so a page that asks for a new window gets none
    // opened.
    view_->add_NewWindowRequested(
        handler<ICoreWebView2NewWindowRequestedEventHandler, ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs*>(
            [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) { return args->put_Handled(TRUE); })
            .Get(),
        &token);
    view_->add_WebMessageReceived(
        handler<ICoreWebView2WebMessageReceivedEventHandler, ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs*>(
            [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
              // `postMessage("a")` is passed on with the sender's address; `postMessage({a: 1})`
              // is no string, so the try fails and the message is dropped.
              LPWSTR source = nullptr;
              LPWSTR message = nullptr;
              args->get_Source(&source);
              const std::string sender = takeText(source);
              // Only text is a call; anything else is not answered.
              if (SUCCEEDED(args->TryGetWebMessageAsString(&message))) {
                events_.messageReceived(sender, takeText(message));
              }
              return S_OK;
            })
            .Get(),
        &token);
    view_->add_ProcessFailed(
        handler<ICoreWebView2ProcessFailedEventHandler, ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs*>(
            [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
              COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
              args->get_ProcessFailedKind(&kind);
              // Only a renderer that ended or stopped responding is reported; the failure of a GPU
              // or utility process, for instance, passes without a call.
              if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED ||
                  kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) {
                events_.processFailed();
              }
              return S_OK;
            })
            .Get(),
        &token);
  }

  // Answers one request while the event is being raised, so no deferral is taken. Where no
  // response is put, WebView2 carries on with the request as if nobody had listened, which is why
  // the early return can still be S_OK.
  HRESULT serve(ICoreWebView2WebResourceRequestedEventArgs* args) {
    ComPtr<ICoreWebView2WebResourceRequest> request;
    if (FAILED(args->get_Request(&request))) return S_OK;
    LPWSTR uri = nullptr;
    LPWSTR method = nullptr;
    request->get_Uri(&uri);
    request->get_Method(&method);
    ComPtr<ICoreWebView2HttpRequestHeaders> headers;
    request->get_Headers(&headers);
    // The lambda holds its own reference to the headers, so it stays usable wherever the shell
    // copies it. A header that is absent gives nothing, while one present with no value gives an
    // empty string.
    auto header = [headers](const char* name) -> std::optional<std::string> {
      LPWSTR value = nullptr;
      if (!headers || FAILED(headers->GetHeader(widen(name).c_str(), &value)) || !value) return std::nullopt;
      return takeText(value);
    };
    // takeText frees both strings here, so `uri` and `method` must not be used afterwards.
    const ResourceResponse answer = events_.resourceRequested({takeText(uri), takeText(method), header});
    ComPtr<IStream> body;
    // Attach takes over the reference the new stream comes with; a plain assignment would add a
    // second one and leak the stream. The stream copies the bytes, so it does not depend on
    // `answer`.
    body.Attach(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(answer.body.data()), static_cast<UINT>(answer.body.size())));
    // The only header sent; a default ResourceResponse gives "Content-Type: text/plain;
    // charset=utf-8" with status 404.
    const std::wstring responseHeaders = widen("Content-Type: " + answer.contentType);
    ComPtr<ICoreWebView2WebResourceResponse> response;
    if (SUCCEEDED(environment_->CreateWebResourceResponse(body.Get(), answer.status, widen(answer.reason).c_str(),
                                                          responseHeaders.c_str(), &response))) {
      args->put_Response(response.Get());
    }
    return S_OK;
  }

  // Kept after creation because serve needs it to make each response.
  ComPtr<ICoreWebView2Environment> environment_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> view_;
  // Each of its functions must be set: they are called without a test, and an empty std::function
  // throws.
  WebViewEvents events_;
};

using Pending = std::pair<WebViewEvents, WebViewCreated>;

// Tells the shell once, whichever way the creation ends.
void finish(Pending& pending, Result<std::unique_ptr<WebView>, std::string> made) {
  // The callback is taken out before it is called, so a second finish, even from inside `done`,
  // returns here. The explicit nullptr is needed because a moved-from std::function may still hold
  // something.
  if (!pending.second) return;
  WebViewCreated done = std::move(pending.second);
  pending.second = nullptr;
  done(std::move(made));
}

// Beside the data folder, not inside it: the data folder holds only the user's files.
std::wstring userDataFolder(const std::filesystem::path& executableDir) {
  return (executableDir / L"WebView2").wstring();
}

}  // namespace

// The failures found before the loader is called reach `done` before this returns; the later
// outcome arrives through the thread's message loop, so the caller must be ready for both.
// WebView2 needs this to be a single-threaded apartment that pumps messages.
void makeWebView2(HWND parent, WebViewEvents events, WebViewCreated done) {
  auto executable = runningExecutablePath();
  if (!executable) return done(fail(std::string("emplacement du programme inconnu")));
  const std::filesystem::path folder = executable->parent_path();
  // By full path: never a copy found elsewhere on the search path.
  HMODULE loader =
      LoadLibraryExW((folder / L"WebView2Loader.dll").wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  // Through a generic function pointer, the usual way to give GetProcAddress's answer its real type.
  auto create = loader ? reinterpret_cast<CreateEnvironment>(reinterpret_cast<void (*)()>(
                             GetProcAddress(loader, "CreateCoreWebView2EnvironmentWithOptions")))
                       : nullptr;
  // A missing DLL and a DLL without the export end in the same message. The module is not freed,
  // since its code is needed after this function returns.
  if (!create) return done(fail(std::string("WebView2Loader.dll est introuvable à côté de velmora.exe")));
  // Shared because the handlers run after this function has returned, and either of them or the
  // last line below may be the one to finish.
  auto pending = std::make_shared<Pending>(std::move(events), std::move(done));
  const HRESULT started = create(
      nullptr, userDataFolder(folder).c_str(), nullptr,
      handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT, ICoreWebView2Environment*>(
          [parent, pending](HRESULT result, ICoreWebView2Environment* created) -> HRESULT {
            if (FAILED(result) || !created) {
              finish(*pending, fail(failureText("le moteur WebView2 est introuvable", result)));
              return S_OK;
            }
            // `created` is only lent for the call; this takes a reference, and the inner lambda's
            // copy keeps the environment alive until the controller arrives.
            ComPtr<ICoreWebView2Environment> environment(created);
            return environment->CreateCoreWebView2Controller(
                parent,
                handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT, ICoreWebView2Controller*>(
                    [environment, pending](HRESULT result, ICoreWebView2Controller* controller) -> HRESULT {
                      if (FAILED(result) || !controller) {
                        finish(*pending, fail(failureText("la vue WebView2 n'a pas pu être créée", result)));
                        return S_OK;
                      }
                      // The events leave the Pending only here, once both objects exist; finish
                      // touches only the callback, so the order is sound.
                      std::unique_ptr<WebView> view =
                          std::make_unique<WebView2View>(environment, controller, std::move(pending->first));
                      finish(*pending, std::move(view));
                      return S_OK;
                    })
                    .Get());
          })
          .Get());
  // Covers a call refused at once. Had a handler already reported, finish would find the callback
  // gone and do nothing.
  if (FAILED(started)) finish(*pending, fail(failureText("le moteur WebView2 est introuvable", started)));
}

}  // namespace velmora::windows
