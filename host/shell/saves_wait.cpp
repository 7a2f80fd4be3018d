// A change is saved after the frame that shows it, so a quit just after it would end the program before its
// save reached data.json. The page offers a promise that settles once its saves are done; the program
// waits for it, though never for long: a page that hangs must not keep the program from ending.
#include "shell/saves_wait.h"

#include <memory>

#include "shell/gobject_ptr.h"

namespace velmora {
namespace {

constexpr guint kLongestWaitSeconds = 10;

// The page's promise (ui/core/saving/saves-before-quit.ts); a page without it has nothing to wait for.
constexpr const char* kWaitScript = "if (typeof velmoraSavesDone === 'function') await velmoraSavesDone();";

// Shared by the answer and the time limit; the first of the two ends the wait.
struct Wait {
  std::function<void()> done;
  guint limit = 0;  // the time limit's source while it is pending

  void finish() {
    if (limit != 0) g_source_remove(limit);
    limit = 0;
    if (!done) return;
    auto run = std::move(done);
    done = nullptr;
    run();
  }
};
using WaitPtr = std::shared_ptr<Wait>;

void onAnswer(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<WaitPtr> wait(static_cast<WaitPtr*>(data));
  ErrorSlot error;  // a failed or missing page has nothing more to save
  if (JSCValue* value =
          webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, error.out()))
    g_object_unref(value);
  (*wait)->finish();
}

gboolean onLimit(gpointer data) {
  Wait& wait = **static_cast<WaitPtr*>(data);
  wait.limit = 0;  // this source ends as it returns
  wait.finish();
  return G_SOURCE_REMOVE;
}

}  // namespace

void whenPageSaved(WebKitWebView* view, std::function<void()> done) {
  auto wait = std::make_shared<Wait>();
  wait->done = std::move(done);
  wait->limit = g_timeout_add_seconds_full(G_PRIORITY_DEFAULT, kLongestWaitSeconds, onLimit, new WaitPtr(wait),
                                           [](gpointer data) { delete static_cast<WaitPtr*>(data); });
  webkit_web_view_call_async_javascript_function(view, kWaitScript, -1, nullptr, nullptr, nullptr, nullptr, onAnswer,
                                                 new WaitPtr(wait));
}

}  // namespace velmora
