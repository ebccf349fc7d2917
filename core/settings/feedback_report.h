#pragma once
// The report the Feedback card writes out: as an e-mail to open in the user's
// mail program, or as text for the clipboard.
#include <string>
#include <string_view>

namespace tarvolen::settings {

enum class FeedbackKind { Bug, Idea };

struct FeedbackInput {
  FeedbackKind kind = FeedbackKind::Bug;
  std::string title;
  std::string text;      // what happened, or the idea
  std::string expected;  // bugs only; empty when not given
  std::string area;      // the part of the application; empty when not chosen
  std::string version;   // the application's version
  std::string userAgent; // the web view's user-agent text
  bool contact = false;  // whether the user wants an answer
  std::string address;   // where reports go
};

struct FeedbackReport {
  // Set when the report cannot go yet (no title or no text); the rest is then
  // still filled in.
  std::string missing;
  std::string subject;
  std::string body;       // lines joined with "\n"
  std::string mailto;     // mailto: link, line breaks sent as CR LF
  std::string clipboard;  // "To:", "Subject:" and the body, one per line
};

inline constexpr std::string_view kFeedbackMissingText = "Give it a title and a few words first.";

// The operating system named in a user-agent text: "macOS (Apple Silicon)",
// "Windows", "Linux" or "unknown system", tried in that order.
std::string systemName(std::string_view userAgent);

FeedbackReport feedbackReport(const FeedbackInput& input);

// `text` percent-encoded as a URI component: every byte but letters, digits
// and - _ . ! ~ * ' ( ) as %XX (upper-case hex) of its UTF-8.
std::string uriComponent(std::string_view text);

}  // namespace tarvolen::settings
