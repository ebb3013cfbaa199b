#include "press_rule.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kolde_sub {

namespace {

bool web_address(const QUrl& url) { return url.scheme() == u"http" || url.scheme() == u"https"; }

// A link and the address it is sent to differ at most in their fragment.
QUrl address_of(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

// Enough for what a busy page tells while one answer is on its way, and for
// the addresses a link is sent on to, and no more.
constexpr std::size_t kept = 256;

}  // namespace

bool page_may_go(const QUrl& url)
{
    return web_address(url) || url.scheme() == u"data" || url.scheme() == u"about" || url.scheme() == u"blob";
}

void press_rule::choose(const QUrl& url)
{
    chosen_ = url;
    forget_press();
}

unsigned press_rule::press(std::chrono::milliseconds window)
{
    forget_press();
    asking_ = true;
    until_ = QDeadlineTimer(window);
    return ++presses_;
}

QUrl press_rule::link_pressed(unsigned press, const QUrl& link)
{
    if (press != presses_ || !asking_)
        return {};
    asking_ = false;
    // No link (an empty address) matches no download.
    led_to_.assign(1, address_of(link));
    const std::deque<event> told = std::exchange(waiting_, {});
    for (const event& e : told)
        if (judge(e))
            return web_address(e.url) ? e.url : QUrl();
    return {};
}

void press_rule::navigation(const QUrl& url, bool sent_on)
{
    const event e{sent_on ? told::redirect : told::navigation, url};
    if (asking_)
        wait(e);
    else
        judge(e);
}

void press_rule::page_shown()
{
    if (asking_)
        wait({told::page, {}});
    else
        judge({told::page, {}});
}

bool press_rule::download(const QUrl& url)
{
    const bool chosen = !chosen_.isEmpty() && url == chosen_;
    if (chosen)
        chosen_.clear();
    bool pressed = false;
    // A download counts for the press when it comes in time; the answer may
    // come later.
    if (!chosen && !until_.hasExpired()) {
        if (asking_)
            wait({told::download, url});
        else
            pressed = judge({told::download, url});
    }
    return (chosen || pressed) && web_address(url);
}

void press_rule::forget_press()
{
    until_ = QDeadlineTimer();
    asking_ = false;
    led_to_.clear();
    leading_ = false;
    waiting_.clear();
}

bool press_rule::judge(const event& e)
{
    const QUrl address = address_of(e.url);
    switch (e.what) {
    case told::navigation:
        leading_ = !led_to_.empty() && address == led_to_.front();
        return false;
    case told::redirect:
        if (leading_ && led_to_.size() < kept)
            led_to_.push_back(address);
        return false;
    case told::page:
        // The link led to a page: what that page does is its own.
        if (leading_)
            forget_press();
        return false;
    case told::download:
        if (std::find(led_to_.begin(), led_to_.end(), address) == led_to_.end())
            return false;
        forget_press();
        return true;
    }
    return false;
}

void press_rule::wait(event e)
{
    waiting_.push_back(std::move(e));
    if (waiting_.size() > kept)
        waiting_.pop_front();
}

}  // namespace kolde_sub
