// The web board: requests read within their bounds, the pages, and posts
// written with the game's id and password, escaped wherever they are shown.
#include <gtest/gtest.h>

#include "ServerTestKit.h"
#include "web/BoardSite.h"
#include "web/Http.h"

namespace servertest {
namespace {

using server::web::HttpRequest;
using server::web::HttpRequestReader;
using server::web::HttpResponse;

// Tests the web board from raw request bytes up to finished pages. The HTTP tests push text
// through the reader in chunks and check form decoding and escaping on their own. The board tests
// skip the reader: they build requests already split into path, query and body, hand them to the
// site, and look at the status, location and page that come back. Posts and accounts live in the
// fixture's store, so a post made early in a test appears in the pages fetched after it.
HttpRequestReader::Result ReadAll(const std::string& text, HttpRequest* request, std::size_t chunk) {
  HttpRequestReader reader;
  HttpRequestReader::Result result = HttpRequestReader::Result::kNeedMore;
  // Stops at the first result other than kNeedMore, so bytes behind a finished or refused request
  // are not passed on. The chunk must not be 0, or the loop would not advance.
  for (std::size_t at = 0; at < text.size() && result == HttpRequestReader::Result::kNeedMore; at += chunk) {
    // The piece is a named variable because the span only points into it and must not outlive it.
    const std::string part = text.substr(at, chunk);
    result = reader.Add(std::span(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()), request);
  }
  return result;
}

TEST(HttpTest, ARequestReadsInAnyChunksAndWhatIsNotOneIsRefused) {
  // The body "title=a+b%21" is exactly 12 bytes, as its length header says, and that header is in
  // capitals to show that names match in any case.
  const std::string post =
      "POST /board/write?x=1 HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "CONTENT-LENGTH: 12\r\n\r\ntitle=a+b%21";
  HttpRequest request;
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, post.size()}) {
    // With 11 of the 12 body bytes the reader must still wait, whatever the chunk size.
    EXPECT_EQ(ReadAll(post.substr(0, post.size() - 1), &request, chunk),
              HttpRequestReader::Result::kNeedMore);
    ASSERT_EQ(ReadAll(post, &request, chunk), HttpRequestReader::Result::kRequest) << chunk;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/board/write");
    EXPECT_EQ(request.query, "x=1");
    EXPECT_EQ(request.headers["content-length"], "12");
    // Decoding turns + into a space and %21 into an exclamation mark, so a+b%21 becomes "a b!".
    EXPECT_EQ(server::web::ParseForm(request.body)->at("title"), "a b!");
  }
  // A second request behind the first is not read.
  EXPECT_EQ(ReadAll(post + "GET", &request, post.size() + 3), HttpRequestReader::Result::kBad);

  struct Case {
    const char* what;
    std::string text;
    HttpRequestReader::Result result;
  } cases[] = {
      {"no version", "GET /board/\r\n\r\n", HttpRequestReader::Result::kBad},
      {"a target that is no path", "GET http://x/ HTTP/1.1\r\n\r\n", HttpRequestReader::Result::kBad},
      {"a header without a colon", "GET / HTTP/1.1\r\nbroken\r\n\r\n", HttpRequestReader::Result::kBad},
      {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n",
       HttpRequestReader::Result::kBad},
      {"a body in chunks", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
       HttpRequestReader::Result::kBad},
      {"a body past 16 KiB", "POST / HTTP/1.1\r\nContent-Length: 16385\r\n\r\n",
       HttpRequestReader::Result::kTooLarge},
      {"a head past 8 KiB", "GET / HTTP/1.1\r\nX: " + std::string(9000, 'x'),
       HttpRequestReader::Result::kTooLarge},
  };
  // Both size limits act early. A length of 16385, one more than 16 * 1024, is refused with no
  // body sent, and the head of more than 9000 bytes is refused although its closing blank line
  // never comes.
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text, &request, 512), c.result) << c.what;
  // One bad escape, cut short here and not hexadecimal in the next line, makes the whole form
  // unreadable; no partial result is given.
  EXPECT_FALSE(server::web::ParseForm("a=%4"));
  EXPECT_FALSE(server::web::ParseForm("a=%zz"));
  // Both kinds of quote are escaped too, so the result can also stand inside an attribute value.
  EXPECT_EQ(server::web::HtmlEscape("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
}

class BoardTest : public GameTest {
 protected:
  BoardTest() : site_(*store_, jobs_, server::PasswordCost::Least()) {}

  // Splits at the first question mark: "/board/read?id=1" gives the path "/board/read" and the
  // query "id=1". Without one, find returns npos, and substr then takes the whole target as the
  // path.
  HttpResponse Get(const std::string& target) {
    HttpRequest request;
    request.method = "GET";
    const auto question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos) request.query = target.substr(question + 1);
    return Answer(request);
  }
  // The form goes into the body as it stands, so callers must write it already URL-encoded.
  HttpResponse Post(const std::string& form) {
    HttpRequest request;
    request.method = "POST";
    request.path = "/board/write";
    request.body = form;
    return Answer(request);
  }
  // Expects exactly one answer for each request, given before Handle returns. The callback holds
  // references to local variables here, so it must not be kept and called later.
  HttpResponse Answer(const HttpRequest& request) {
    int answers = 0;
    HttpResponse answer;
    site_.Handle(request, [&](HttpResponse r) {
      ++answers;
      answer = std::move(r);
    });
    EXPECT_EQ(answers, 1);
    return answer;
  }

  server::web::BoardSite site_;
};

TEST_F(BoardTest, APlayerWritesWithTheGamesLoginAndEverybodyReadsItEscaped) {
  MakeAccount("pilot", "secret");
  // The Korean text is the notice of an empty board, so finding it shows that no post exists yet.
  EXPECT_NE(Get("/board/").body.find("아직 글이 없습니다."), std::string::npos);
  EXPECT_EQ(Get("/board/write").status, 200);

  LogCapture log;
  const HttpResponse written =
      Post("id=pilot&password=secret&title=%3Cb%3Ehi%3C%2Fb%3E&body=line1%0D%0A%3Cscript%3E");
  // A 303 makes the browser fetch the new post with GET, so reloading that page does not send the
  // form again.
  ASSERT_EQ(written.status, 303);
  EXPECT_EQ(written.location, "/board/read?id=1");
  EXPECT_TRUE(log.Contains("board: post 1 by pilot"));

  const HttpResponse list = Get("/board/");
  EXPECT_NE(list.body.find("&lt;b&gt;hi&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(list.body.find("<b>hi"), std::string::npos);
  EXPECT_NE(list.body.find("pilot"), std::string::npos);
  const HttpResponse read = Get("/board/read?id=1");
  // The form sent a carriage return and a line feed, but the page has the line feed alone.
  EXPECT_NE(read.body.find("line1\n&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(read.body.find("<script>"), std::string::npos);
  // "HTTP/1.1 200 OK" and its line end take 17 bytes, so offset 17 means that the content type is
  // the first header.
  EXPECT_EQ(server::web::FormatResponse(read).find("Content-Type: text/html; charset=euc-kr"), 17u);

  const std::vector<server::BoardPost> posts = [&] {
    std::vector<server::BoardPost> p;
    store_->Transact([&](server::Transaction& t) {
      p = t.ListPosts(0, 10);
      return true;
    });
    return p;
  }();
  ASSERT_EQ(posts.size(), 1u);
  // The store keeps the text unescaped and escaping happens when a page is made. Doing it in both
  // places would show readers the entities themselves.
  EXPECT_EQ(posts[0].body, "line1\n<script>");
}

TEST_F(BoardTest, AWrongLoginOrAFieldPastItsBoundsWritesNothing) {
  MakeAccount("pilot", "secret");
  // Each row has one thing wrong, so its status has one cause: 403 for a login that does not
  // match, 400 for a field that is not acceptable. The login compares the game id with its case,
  // although sign-up treats ids differing only in case as taken.
  struct Case {
    const char* what;
    std::string form;
    int status;
  } cases[] = {
      {"a wrong password", "id=pilot&password=guess&title=t&body=b", 403},
      {"an unknown game id", "id=nobody&password=secret&title=t&body=b", 403},
      {"the game id in another case", "id=PILOT&password=secret&title=t&body=b", 403},
      {"no title", "id=pilot&password=secret&title=&body=b", 400},
      {"a title of 61 bytes", "id=pilot&password=secret&title=" + std::string(61, 't') + "&body=b", 400},
      {"a control byte", "id=pilot&password=secret&title=a%01&body=b", 400},
      {"a body of 2001 bytes", "id=pilot&password=secret&title=t&body=" + std::string(2001, 'b'), 400},
      {"a broken escape", "id=pilot&password=secret&title=t%2&body=b", 400},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const HttpResponse answer = Post(c.form);
    EXPECT_EQ(answer.status, c.status) << c.what;
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("secret"), std::string::npos) << c.what;
  }
  // The empty-board notice after all the rows shows that none of them stored a post.
  EXPECT_NE(Get("/board/").body.find("아직 글이 없습니다."), std::string::npos);
  // What was typed comes back in the form, escaped, the password not.
  const HttpResponse again = Post("id=pilot&password=guess&title=%22%3E%3Cx&body=b");
  // Unescaped, the quote and bracket at the start of this title would close the value attribute
  // and the input tag.
  EXPECT_NE(again.body.find("value=\"&quot;&gt;&lt;x\""), std::string::npos);
  EXPECT_EQ(again.body.find("guess"), std::string::npos);
}

TEST_F(BoardTest, PagesOfTwentyNewestFirstAndUnknownPlacesAreNotFound) {
  MakeAccount("pilot", "secret");
  // With 21 posts and 20 to a page, the first page holds post21 down to post2 and only post1 is
  // left for the second.
  for (int i = 1; i <= 21; ++i) Post("id=pilot&password=secret&title=post" + std::to_string(i) + "&body=b");
  const HttpResponse first = Get("/board/");
  EXPECT_NE(first.body.find("post21"), std::string::npos);
  // The brackets matter: a plain search for post1 would also match post10 to post19, which belong
  // on this page.
  EXPECT_EQ(first.body.find(">post1<"), std::string::npos);
  EXPECT_NE(first.body.find("/board/?page=2"), std::string::npos);
  EXPECT_NE(Get("/board/?page=2").body.find(">post1<"), std::string::npos);
  EXPECT_EQ(Get("/board/read?id=99").status, 404);
  EXPECT_EQ(Get("/board/read?id=-1").status, 404);
  EXPECT_EQ(Get("/etc/passwd").status, 404);
  EXPECT_EQ(Get("/").location, "/board/");
  EXPECT_EQ(Get("/help/").status, 200);
  HttpRequest put;
  // Built by hand because Get and Post fix their own methods. The path is a known one, so the
  // refusal is 405 for the method and not 404.
  put.method = "PUT";
  put.path = "/board/";
  EXPECT_EQ(Answer(put).status, 405);
}

}  // namespace
}  // namespace servertest
