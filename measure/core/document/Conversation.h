#pragma once
// A flow of the document (open, save, locate a missing image, keep unsaved work) as a
// conversation: the core decides each step and says what the window is to ask or show
// (TAsk); the window shows it in its own way (a message box, a file dialog, the status
// line) and passes the observer's answer back (TReply). Both windows hold the same
// conversations, so they ask the same questions in the same words.
//
// A flow is written as straight-line code, a coroutine that awaits each TAsk and gets
// its TReply; Converse runs one to its end against a window's way of asking.

#include <coroutine>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "measure/core/present/ShownText.h"
#include "observing/disc/SolarImageHeader.h"

namespace heliopos::measure {

enum class TAskKind {
  Question,      // a message box with the answers' buttons; reply: the answer chosen
  Message,       // a message box with OK only (tone: warning or error)
  Status,        // a passing message in the status line; no answer
  ChooseToOpen,  // the Open dialog for fileKind, starting in `file`'s folder (or anywhere
                 // when empty); reply Ok with the file, or Cancel
  ChooseToSave,  // the Save dialog for fileKind, `file` suggested; reply Ok with the file, or Cancel
  CameraOffset,  // how far the camera's clock was ahead of UTC, hours, `field` offered;
                 // reply Ok with the text typed, or Cancel
  ReadImage,     // the window reads the image `file` with its own decoder and keeps it
                 // aside; reply Ok with its facts, or Failed with why it cannot
  TakeImage,     // the session is about to be reset: the window takes the image it read
                 // aside as its own (none when `file` is empty) and forgets what it found
                 // on the one before (the spot search); no answer
  ShowImage,     // the session now holds the new measurement: the window shows the image
                 // whole, as its stretch shows it; no answer
};

enum class TAnswer { Ok, Cancel, Save, Discard, Locate, OpenWithout, Yes, No, Failed };

enum class TTone { Information, Question, Warning, Error };

// What a file dialog offers (FileFilters in Document.h).
enum class TFileKind { Image, Measurement, SpotTable, Regions };

// The list a message is about, which a window shows first where it shows one at a time.
enum class TListAbout { None, Spots, Groups };

struct TAsk {
  TAskKind kind = TAskKind::Message;
  TTone tone = TTone::Information;
  TShownText title;              // a dialog's own title; empty: the program's name
  TSentence text;                // the question, message or prompt
  std::vector<TAnswer> answers;  // a question's buttons, in order
  TAnswer preferred = TAnswer::Ok;  // the default button
  TFileKind fileKind = TFileKind::Image;
  std::string file;   // the file to read, to suggest, or to start the dialog beside
  std::string field;  // the text an input field is offered with
  TListAbout about = TListAbout::None;
};

// What the file the window read holds that the document decides with.
struct TImageFacts {
  std::string time;             // the file's own time, as the time field takes it, or empty
  bool timeNeedsUtcOffset = false;  // a camera's clock without its zone
  std::string timeWarning;      // why a time the file holds could not be read, or empty
  TSolarImageHeader header;     // what a solar header says of the disc
  std::vector<std::string> warnings;  // read, with something the observer should know
};

struct TReply {
  TAnswer answer = TAnswer::Ok;
  std::string text;   // the file chosen, the text typed, or why the image cannot be read
  TImageFacts image;  // ReadImage: what the image holds
};

// A flow under way: Start runs it to its first ask, Answer to the next; once Done,
// Result says whether it went through (saved, opened, the work kept or given up as
// asked). An Exception a flow lets out comes out of Start or Answer.
class TFlow {
public:
  struct promise_type;
  using THandle = std::coroutine_handle<promise_type>;

  struct TAwaitReply {
    TAsk ask;
    THandle flow;
    bool await_ready() const noexcept { return false; }
    void await_suspend(THandle handle) {
      flow = handle;
      handle.promise().asked = std::move(ask);
    }
    TReply await_resume() { return std::move(flow.promise().reply); }
  };

  struct promise_type {
    TAsk asked;
    TReply reply;
    bool result = false;
    std::exception_ptr error;
    TFlow get_return_object() { return TFlow(THandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_value(bool value) { result = value; }
    void unhandled_exception() { error = std::current_exception(); }
    TAwaitReply await_transform(TAsk ask) { return {std::move(ask), {}}; }
  };

  TFlow(TFlow&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  TFlow& operator=(TFlow&&) = delete;
  ~TFlow() {
    if (handle_) handle_.destroy();
  }

  void Start() { Resume(); }
  bool Done() const { return handle_.done(); }
  const TAsk& Asked() const { return handle_.promise().asked; }
  void Answer(TReply reply) {
    handle_.promise().reply = std::move(reply);
    Resume();
  }
  bool Result() const { return handle_.promise().result; }

private:
  explicit TFlow(THandle handle) : handle_(handle) {}
  void Resume() {
    handle_.resume();
    if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
  }
  THandle handle_;
};

// The window's way of asking: shows the ask and returns the observer's answer (any reply
// for a Status or a Message).
using TAsker = std::function<TReply(const TAsk&)>;

// Runs the flow to its end, each ask shown by the window; its Result.
bool Converse(TFlow flow, const TAsker& ask);

}  // namespace heliopos::measure
