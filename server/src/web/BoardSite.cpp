/*
 * Serves a small bulletin board and a help page as HTML. Handle picks the page from method and
 * path; List, Read and WriteForm build their answer at once, while Post checks the form, hands the
 * password check to a job and answers from the continuation that the job returns. Pages take their
 * data from the store through short transactions. Text that users typed passes through HtmlEscape
 * where it is put into a page, because Page itself escapes nothing.
 */
#include "web/BoardSite.h"

#include <charconv>
#include <ctime>
#include <memory>

#include "Log.h"
#include "protocol/Cp949.h"
#include "protocol/Login.h"

namespace server::web {
namespace {

// Password checks at once at the most: more are asked to come back.
constexpr int kMaxChecking = 4;
// Bounds the offset List computes from the page number; a larger number counts as no number, and
// List then shows page 1.
constexpr std::int64_t kMaxPage = 100000;

// Inserts both arguments as they are, the title twice, so callers must escape what users typed
// before passing it.
std::string Page(const std::string& title, const std::string& content) {
  return "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"euc-kr\"><title>" + title +
         "</title><style>"
         "body{background:#15202b;color:#e6e6e6;font-family:sans-serif;margin:2em auto;max-width:46em}"
         "a{color:#ffd966}table{border-collapse:collapse;width:100%}td,th{padding:.3em .5em;"
         "border-bottom:1px solid #334}th{text-align:left;color:#9cc}.note{color:#9ab}.error{color:#f88}"
         "pre{white-space:pre-wrap;font-family:inherit}input,textarea{width:100%}"
         "</style></head><body><h1>" +
         title + "</h1>\n" + content + "</body></html>\n";
}

// `text` goes into the page unescaped; the callers here pass fixed messages.
HttpResponse Status(int status, const std::string& text) {
  return HttpResponse::Html(
      status, Page("게시판", "<p class=\"error\">" + text + "</p><p><a href=\"/board/\">목록으로</a></p>"));
}

// Gives UTC: 90000 becomes "1970-01-02 01:00". The 16 characters and the closing zero fit the
// buffer for four-digit years.
std::string FormatTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

// A number of the query, within [1, max]; nothing when it is not one.
std::optional<std::int64_t> NumberOf(const std::map<std::string, std::string>& query, const char* name,
                                     std::int64_t max) {
  auto found = query.find(name);
  if (found == query.end()) return std::nullopt;
  std::int64_t value = 0;
  const std::string& text = found->second;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12a" stops before the end and is refused, as are an empty
  // text, a value too large for 64 bits, and "0" or "-3", which lie below 1.
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > max) return std::nullopt;
  return value;
}

// A missing field and an empty one look alike to the caller.
std::string Field(const std::map<std::string, std::string>& form, const char* name) {
  auto found = form.find(name);
  return found == form.end() ? std::string() : found->second;
}

// A post's text as kept: line ends as "\n", tabs as spaces; nothing when a
// line is not text (control bytes, broken characters).
std::optional<std::string> PostText(const std::string& typed) {
  std::string text, line;
  // Checks and appends one finished line. Blank lines skip the check, so empty lines between
  // paragraphs are allowed.
  auto take = [&] {
    if (!line.empty() && !protocol::IsCp949Text(line)) return false;
    text += line;
    line.clear();
    return true;
  };
  // Going byte by byte cannot split a character, since the second byte of a CP949 pair is never a
  // tab or a line end. For example, "a\r\nb\tc" becomes "a\nb c".
  for (char c : typed) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!take()) return std::nullopt;
      text += '\n';
    } else {
      line += c == '\t' ? ' ' : c;
    }
  }
  // The last line has no line end to trigger the check, so it is taken here.
  if (!take()) return std::nullopt;
  return text;
}

// The prices and starting money are plain text here, so a change to those rules in the game has to
// be repeated by hand.
const char* const kHelp =
    "<p>이 게임 서버의 도움말입니다.</p><ul>"
    "<li><b>로비</b>: 게시판을 보고, 이벤트가 열리면 이벤트 방으로 갑니다.</li>"
    "<li><b>작전실</b>: 함께 있는 사람들과 채팅하고 화이트보드에 작전을 그립니다.</li>"
    "<li><b>창고</b>: 부품을 장착하고 트렁크에 넣으며, 돈을 내고 수리와 탄창 보충을 합니다.</li>"
    "<li><b>무기 상점</b>: 부품과 특수무기를 사고, 장착하지 않은 것을 팝니다 (값의 절반, 닳은 만큼 덜).</li>"
    "<li><b>은행</b>: 돈을 맡기고 찾으며, 광석 10개를 1 Coren에 팔아 은행에 넣습니다.</li>"
    "<li><b>미션 룸</b>: 솔로 미션을 합니다.</li></ul>"
    "<p>새로 가입한 사람은 기본 부품을 장착한 로봇과 5000 Coren으로 시작합니다.</p>"
    "<p><a href=\"/board/\">게시판으로</a></p>";

}  // namespace

// Each path through here calls `respond` once. Post may do so after Handle has returned, which is
// why it gets `respond` itself rather than returning a page.
void BoardSite::Handle(const HttpRequest& request, const Respond& respond) {
  const bool get = request.method == "GET";
  if (!get && request.method != "POST") return respond(Status(405, "이 방법으로는 요청할 수 없습니다."));
  // Parsed before the path is looked at, so a malformed query gives 400 on any path.
  std::optional<std::map<std::string, std::string>> query = ParseForm(request.query);
  if (!query) return respond(Status(400, "주소를 읽을 수 없습니다."));
  if (request.path == "/" && get) return respond(HttpResponse::SeeOther("/board/"));
  if ((request.path == "/board/" || request.path == "/board") && get) return respond(List(*query));
  if (request.path == "/board/read" && get) return respond(Read(*query));
  if (request.path == "/board/write" && get) return respond(WriteForm(200, "", "", "", ""));
  if (request.path == "/board/write" && request.method == "POST") return Post(request, respond);
  if ((request.path == "/help/" || request.path == "/help") && get)
    return respond(HttpResponse::Html(200, Page("도움말", kHelp)));
  respond(Status(404, "페이지를 찾을 수 없습니다."));
}

HttpResponse BoardSite::List(const std::map<std::string, std::string>& query) {
  // A missing or unusable page number shows the first page instead of an error.
  const std::int64_t page = NumberOf(query, "page", kMaxPage).value_or(1);
  std::vector<BoardPost> posts;
  storage_.Transact([&](Transaction& t) {
    // Asks for one post more than a page holds: if it arrives, a next page exists, and no count is
    // needed. Page 3 skips two full pages. The result is assigned, not appended, because a store
    // may run the action again.
    posts = t.ListPosts((page - 1) * kPostsPerPage, kPostsPerPage + 1);
    return true;
  });
  const bool more = posts.size() > static_cast<std::size_t>(kPostsPerPage);
  // The extra post only proves that there is more; it belongs to the next page.
  if (more) posts.pop_back();
  std::string content = "<p><a href=\"/board/write\">글쓰기</a></p>";
  if (posts.empty()) {
    content += "<p class=\"note\">아직 글이 없습니다.</p>";
  } else {
    content += "<table><tr><th>번호</th><th>제목</th><th>글쓴이</th><th>날짜 (UTC)</th></tr>";
    for (const BoardPost& post : posts) {
      const std::string id = std::to_string(post.id);
      content += "<tr><td>" + id + "</td><td><a href=\"/board/read?id=" + id + "\">" +
                 HtmlEscape(post.title) + "</a></td><td>" + HtmlEscape(post.author) + "</td><td>" +
                 FormatTime(post.createdAt) + "</td></tr>";
    }
    content += "</table>";
  }
  content += "<p>";
  if (page > 1) content += "<a href=\"/board/?page=" + std::to_string(page - 1) + "\">이전</a> ";
  if (more) content += "<a href=\"/board/?page=" + std::to_string(page + 1) + "\">다음</a>";
  content += "</p><p class=\"note\"><a href=\"/help/\">도움말</a></p>";
  return HttpResponse::Html(200, Page("게시판", content));
}

HttpResponse BoardSite::Read(const std::map<std::string, std::string>& query) {
  const std::optional<std::int64_t> id = NumberOf(query, "id", INT64_MAX);
  std::optional<BoardPost> post;
  // An unusable id never reaches the store and gets the same 404 as a post that does not exist.
  if (id) {
    storage_.Transact([&](Transaction& t) {
      post = t.FindPost(*id);
      return true;
    });
  }
  if (!post) return Status(404, "글을 찾을 수 없습니다.");
  const std::string content = "<p class=\"note\">" + HtmlEscape(post->author) + " · " +
                              FormatTime(post->createdAt) + " (UTC)</p><pre>" + HtmlEscape(post->body) +
                              "</pre><p><a href=\"/board/\">목록으로</a></p>";
  // The title is escaped here because Page puts it into the document unchanged.
  return HttpResponse::Html(200, Page(HtmlEscape(post->title), content));
}

// Serves both the empty form and a refused one, which is filled in again with what was typed. The
// password has no parameter, so it has to be typed anew. `message` is inserted unescaped and must
// be fixed text.
HttpResponse BoardSite::WriteForm(int status, const std::string& message, const std::string& gameId,
                                  const std::string& title, const std::string& body) {
  std::string content;
  if (!message.empty()) content += "<p class=\"error\">" + message + "</p>";
  // The maxlength values only guide the browser and count characters, while Post checks again and
  // counts bytes: 60 Korean letters are 120 bytes in CP949.
  content +=
      "<form method=\"post\" action=\"/board/write\" accept-charset=\"euc-kr\">"
      "<p>게임 ID<br><input name=\"id\" maxlength=\"19\" value=\"" +
      HtmlEscape(gameId) +
      "\"></p><p>비밀번호<br><input name=\"password\" type=\"password\" maxlength=\"32\"></p>"
      "<p>제목<br><input name=\"title\" maxlength=\"60\" value=\"" +
      HtmlEscape(title) + "\"></p><p>내용<br><textarea name=\"body\" rows=\"12\">" + HtmlEscape(body) +
      "</textarea></p><p><button type=\"submit\">올리기</button></p></form>"
      "<p class=\"note\">게임의 ID와 비밀번호로 글을 씁니다. 비밀번호는 게임의 접속처럼 "
      "암호화되지 않은 채로 전송됩니다.</p><p><a href=\"/board/\">목록으로</a></p>";
  return HttpResponse::Html(status, Page("글쓰기", content));
}

// The order goes from cheap to costly: field checks, the limit on running checks, the account
// lookup, then the password hash in a job. `checking_` and `storage_` are used here and in the
// continuation, not in the job's own part. Both lambdas hold `this`, so the site must outlive its
// jobs.
void BoardSite::Post(const HttpRequest& request, const Respond& respond) {
  std::optional<std::map<std::string, std::string>> form = ParseForm(request.body);
  if (!form) return respond(Status(400, "보낸 글을 읽을 수 없습니다."));
  const std::string gameId = Field(*form, "id"), title = Field(*form, "title");
  // Shared, so that copies of the job's lambda refer to one buffer and a single Wipe clears it.
  auto password = std::make_shared<std::string>(Field(*form, "password"));
  std::optional<std::string> body = PostText(Field(*form, "body"));
  // Kept as typed, to fill the form again even when PostText gives nothing.
  const std::string typedBody = Field(*form, "body");
  Wipe(&(*form)["password"]);
  auto refuse = [&](const char* message) { respond(WriteForm(400, message, gameId, title, typedBody)); };
  if (gameId.empty() || gameId.size() > protocol::kMaxLoginGameId ||
      password->size() > protocol::kMaxLoginPassword)
    return refuse("게임 ID 또는 비밀번호가 맞지 않습니다.");
  if (title.empty() || title.size() > kMaxTitle || !protocol::IsCp949Text(title))
    return refuse("제목을 60바이트까지의 글자로 써 주세요.");
  // The size is that of the cleaned text, so a line end sent as "\r\n" counts as one byte.
  if (!body || body->empty() || body->size() > kMaxPostBody)
    return refuse("내용을 2000바이트까지의 글자로 써 주세요.");
  if (checking_ >= kMaxChecking) return respond(Status(503, "잠시 후 다시 시도해 주세요."));

  std::optional<Account> account;
  storage_.Transact([&](Transaction& t) {
    account = t.FindAccount(gameId);
    return true;
  });
  // FindAccount ignores ASCII case, but posting needs the exact spelling: for an account "Kim",
  // typing "kim" counts as unknown.
  if (account && account->name != gameId) account.reset();
  // An unknown id is still checked against a hash, so that the time to answer does not tell
  // whether the account exists.
  const std::string hash = account ? account->passwordHash : DecoyHash(cost_);
  // Counted before the job starts and released in its continuation, so the limit covers checks
  // still waiting to run.
  ++checking_;
  jobs_.Run([this, hash, password, account, gameId, title, post = *body, typedBody,
             respond]() -> Jobs::Continuation {
    const bool match = VerifyPassword(hash, *password);
    // Cleared as soon as the check is done, before the continuation is even created.
    Wipe(password.get());
    return [this, match, account, gameId, title, post, typedBody, respond] {
      // Comes before every return, so a refused post or a failed store gives its place back too.
      --checking_;
      if (!account || !match) {
        Log("board: refused a post: wrong game id or password");
        return respond(WriteForm(403, "게임 ID 또는 비밀번호가 맞지 않습니다.", gameId, title, typedBody));
      }
      std::int64_t id = 0;
      // A second transaction, so that none is held open during the slow password check.
      if (!storage_.Transact([&](Transaction& t) {
            id = t.AddPost(account->id, title, post, static_cast<std::int64_t>(std::time(nullptr)));
            return true;
          }))
        return respond(Status(503, "잠시 후 다시 시도해 주세요."));
      Log("board: post %lld by %s", static_cast<long long>(id), Printable(account->name).c_str());
      // A redirect rather than a page, so that reloading the browser reads the post again instead
      // of sending it twice.
      respond(HttpResponse::SeeOther("/board/read?id=" + std::to_string(id)));
    };
  });
}

}  // namespace server::web
