// Which downloads a chart or camera page may hand the desktop's browser.
// A page hands over nothing by itself; the user's own actions let through:
// - the chart chosen, once per choice, when it comes as a download;
// - one download a press in the view started, within a few seconds of the
//   press: that of the link under the pointer at the press, at the link's
//   own address or at one its server sent the link on to. A press on no
//   link hands over nothing, nor does a press on a link that leads to a
//   page, once the view shows that page.
// Only http and https addresses go out.
//
// The view tells its events here in their order. Which link the press hit
// is known only when the page has answered (it is asked after the press):
// what the view tells before that waits for the answer.
#pragma once

#include <QDeadlineTimer>
#include <QUrl>

#include <chrono>
#include <deque>
#include <vector>

namespace kolde_sub {

// Whether a frame of a chart or camera page may be sent to `url`: web
// addresses, and contents the page makes of its own (data:, about:,
// blob:). The web engine would hand an address of any other scheme to the
// desktop.
bool page_may_go(const QUrl& url);

class press_rule {
public:
    // The user chose `url`; the press before is forgotten.
    void choose(const QUrl& url);
    // A press in the view, whose download may come within `window`. Returns
    // the press's number, which the page's answer names.
    unsigned press(std::chrono::milliseconds window);
    // The page's answer for press number `press`: the link under the
    // pointer (empty: none). Returns the download told before the answer
    // that goes out now, or an empty address.
    QUrl link_pressed(unsigned press, const QUrl& link);
    // The main frame is sent to `url`; `sent_on`: from the address it was
    // being sent to (a redirect).
    void navigation(const QUrl& url, bool sent_on);
    // The main frame shows a page of its own.
    void page_shown();
    // A download the page asks for: whether it goes out now.
    bool download(const QUrl& url);
    // No press lets anything through any more (until the next).
    void forget_press();

private:
    enum class told { navigation, redirect, page, download };
    struct event {
        told what;
        QUrl url;
    };
    // Judges an event once the link is known; true for the press's download.
    bool judge(const event& e);
    void wait(event e);

    QUrl chosen_;
    unsigned presses_ = 0;
    QDeadlineTimer until_;
    // The page has not yet answered which link the press hit.
    bool asking_ = false;
    // The addresses the press's download may come from: the link, then
    // those its server sent it on to.
    std::vector<QUrl> led_to_;
    // The main frame is on its way from the link.
    bool leading_ = false;
    // Told before the answer.
    std::deque<event> waiting_;
};

}  // namespace kolde_sub
