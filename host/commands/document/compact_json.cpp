// The stored document without the white space between its tokens.
#include "commands/document/compact_json.h"

#include <cstring>
#include <vector>

namespace velmora {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Walks the text once, copying every token and checking the grammar; containers are kept on a stack of its
// own, so that deep nesting cannot exhaust the thread's stack.
class Compactor {
 public:
  explicit Compactor(std::string_view text) : text_(text), out_(text.size(), '\0') {}

  std::optional<std::string> run() {
    skipSpace();
    if (!value()) return std::nullopt;
    while (!open_.empty()) {
      skipSpace();
      if (!afterMember()) return std::nullopt;
    }
    skipSpace();
    if (at_ != text_.size()) return std::nullopt;
    out_.resize(written_);
    return std::move(out_);
  }

 private:
  // After a value inside a container: a comma and the next member, or the container's end.
  bool afterMember() {
    const char close = open_.back() == '{' ? '}' : ']';
    if (peek() == close) {
      put(close);
      open_.pop_back();
      return true;
    }
    if (peek() != ',') return false;
    put(',');
    skipSpace();
    return open_.back() == '{' ? member() : value();
  }

  bool member() {
    if (peek() != '"' || !string()) return false;
    skipSpace();
    if (peek() != ':') return false;
    put(':');
    skipSpace();
    return value();
  }

  // One value; a container is only opened here, its members follow through afterMember.
  bool value() {
    const char c = peek();
    if (c == '{' || c == '[') {
      put(c);
      skipSpace();
      const char close = c == '{' ? '}' : ']';
      if (peek() == close) {
        put(close);
        return true;
      }
      open_.push_back(c);
      return c == '{' ? member() : value();
    }
    if (c == '"') return string();
    if (c == '-' || isDigit(c)) return number();
    return word("true") || word("false") || word("null");
  }

  bool string() {
    const size_t start = at_++;
    const char* data = text_.data();
    const size_t size = text_.size();
    while (at_ < size) {
      const auto c = static_cast<unsigned char>(data[at_]);
      if (c == '"') {
        ++at_;
        copy(start);
        return true;
      }
      if (c == '\\') {
        if (!escape()) return false;
      } else if (c < 0x20) {
        return false;
      } else {
        ++at_;
      }
    }
    return false;
  }

  bool escape() {
    if (at_ + 1 >= text_.size()) return false;
    const char kind = text_[at_ + 1];
    if (kind == 'u') {
      if (at_ + 6 > text_.size()) return false;
      for (size_t i = at_ + 2; i < at_ + 6; ++i) {
        if (!isHex(text_[i])) return false;
      }
      at_ += 6;
      return true;
    }
    if (std::string_view("\"\\/bfnrt").find(kind) == std::string_view::npos) return false;
    at_ += 2;
    return true;
  }

  bool number() {
    const size_t start = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (peek() == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digits()) return false;
    }
    copy(start);
    return true;
  }

  bool digits() {
    const size_t start = at_;
    while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
    return at_ > start;
  }

  bool word(std::string_view literal) {
    if (text_.substr(at_, literal.size()) != literal) return false;
    const size_t start = at_;
    at_ += literal.size();
    copy(start);
    return true;
  }

  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void put(char c) {
    out_[written_++] = c;
    ++at_;
  }
  // The text from `start` up to here, as it stands.
  void copy(size_t start) {
    std::memcpy(out_.data() + written_, text_.data() + start, at_ - start);
    written_ += at_ - start;
  }
  void skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string out_;  // as long as the text; the first `written_` bytes are the compact form
  size_t written_ = 0;
  std::vector<char> open_;  // the containers open around the current place
};

}  // namespace

std::optional<std::string> compactJson(std::string_view text) { return Compactor(text).run(); }

}  // namespace velmora
