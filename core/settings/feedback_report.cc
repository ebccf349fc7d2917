/*
 * Builds the feedback report from the card's input: a subject, a plain body with "\n" line breaks,
 * and from these a mailto link and a clipboard text. Titles and texts are trimmed and the user's
 * text is turned to "\n" lines. Only the link turns the body into CR LF and percent-encodes it.
 */
#include "core/settings/feedback_report.h"

#include "core/analysis/decoding/text_scan.h"

namespace tarvolen::settings {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string trimmed(std::string_view text) { return std::string(decoding::trimBlanks(text)); }

// Line breaks as "\n", whichever way the text area wrote them.
std::string unixLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR LF pair and a lone CR each become one "\n". Skipping the LF that follows a CR keeps
    // "a\r\nb" from getting two line breaks.
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Every "\n" gets a CR put before it. Text that already held CR LF would get a second CR, so the
// body has to be built with "\n" line breaks only.
std::string crlfLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string section(std::string_view heading, std::string_view text) {
  return "--- " + std::string(heading) + " ---\n" + unixLines(trimmed(text)) + "\n";
}

}  // namespace

std::string systemName(std::string_view userAgent) {
  if (contains(userAgent, "Mac OS X") || contains(userAgent, "Macintosh")) return "macOS (Apple Silicon)";
  if (contains(userAgent, "Windows")) return "Windows";
  if (contains(userAgent, "Linux") || contains(userAgent, "X11")) return "Linux";
  return "unknown system";
}

std::string uriComponent(std::string_view text) {
  // Each byte is split into its high and low four bits, and each half is looked up as one
  // upper-case hex digit, so a space (0x20) becomes "%20".
  static constexpr char kHex[] = "0123456789ABCDEF";
  static constexpr std::string_view kUnreserved = "-_.!~*'()";
  std::string out;
  out.reserve(text.size() * 3);
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                 kUnreserved.find(c) != std::string_view::npos;
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

FeedbackReport feedbackReport(const FeedbackInput& input) {
  const bool bug = input.kind == FeedbackKind::Bug;
  FeedbackReport report;
  std::string title = trimmed(input.title);
  // Blank input only sets `missing`; the report is still built in full.
  if (title.empty() || decoding::trimBlanks(input.text).empty()) report.missing = kFeedbackMissingText;
  report.subject = std::string("[Tarvolen ") + (bug ? "bug" : "idea") + "] " + title;

  std::string& body = report.body;
  body = std::string("Kind: ") + (bug ? "Bug" : "Idea") + "\n";
  std::string area = trimmed(input.area);
  if (!area.empty()) body += "Area: " + area + "\n";
  body += "Version: " + input.version + " · " + systemName(input.userAgent) + "\n";
  body += std::string("Contact me: ") + (input.contact ? "yes" : "no") + "\n";
  body += "\n" + section(bug ? "What happened" : "The idea", input.text);
  // The expected-result section appears only for bugs whose `expected` is not blank; for ideas,
  // `expected` is ignored.
  if (bug && !decoding::trimBlanks(input.expected).empty()) body += "\n" + section("What I expected", input.expected);
  body += "\n(A screenshot helps: attach it to this email, cropped to the part that matters.)\n";

  // The subject and body are encoded separately, so an '&' or '?' in them cannot split the query.
  // The address is put in as it stands.
  report.mailto = "mailto:" + input.address + "?subject=" + uriComponent(report.subject) +
                  "&body=" + uriComponent(crlfLines(body));
  report.clipboard = "To: " + input.address + "\nSubject: " + report.subject + "\n" + body;
  return report;
}

}  // namespace tarvolen::settings
