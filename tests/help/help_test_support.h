#pragma once
// A help viewer on a manual clock, driven by simulated mouse clicks.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include "qtkit/language.h"
#include "topic_dialog.h"
#include "viewer.h"

namespace pelo::help::test {

// The one application object of the test program (offscreen by default).
QApplication& App();

// The language both windows speak: switched by SpeakLanguage (which lets
// the windows retranslate), remembered nowhere.
qtkit::LanguageChoice& Language();
void SpeakLanguage(cmdline::Language language);

// Speaks a language for as long as it lives, then Japanese again.
struct Speaking {
    explicit Speaking(cmdline::Language language) { SpeakLanguage(language); }
    ~Speaking() { SpeakLanguage(cmdline::Language::Japanese); }
};

// A text of the pages in the language now spoken.
std::string PageTr(const char* japanese);

// A test run once in each language the help speaks, Japanese first; it
// speaks Japanese again when it ends.
class EachLanguage : public ::testing::TestWithParam<cmdline::Language> {
private:
    Speaking speaking_{GetParam()};
};
std::string LanguageName(const ::testing::TestParamInfo<cmdline::Language>& info);
#define PELO_EACH_LANGUAGE(suite)                                                                                 \
    INSTANTIATE_TEST_SUITE_P(, suite, ::testing::Values(cmdline::Language::Japanese, cmdline::Language::English), \
                             test::LanguageName)

class Viewer {
public:
    Viewer();

    HelpViewer& form() { return *form_; }
    HelpState& state() { return form_->State(); }
    TopicSearchDialog* dialog() { return form_->TopicDialog(); }
    const QStringList& messages() const { return messages_; }

    // A control of the viewer or of the topic dialog, by its name.
    template <typename T = QWidget>
    T* V(const char* name) {
        for (T* found : form_->findChildren<T*>(QString::fromUtf8(name))) {
            if (found->window() == form_.get()) return found;
        }
        throw std::runtime_error(std::string("no control ") + name);
    }
    template <typename T = QWidget>
    T* D(const char* name) {
        return Require<T>(dialog(), name);
    }

    void Tick(int times = 1);
    void Redraw();  // one redraw tick of the dialog, when there is one
    void Click(QWidget* w, QPoint at = {-1, -1});
    void DoubleClick(QWidget* w, QPoint at = {-1, -1});
    void Press(const char* viewerButton);  // a button of the button row

private:
    template <typename T>
    static T* Require(QObject* root, const char* name);

    std::unique_ptr<HelpViewer> form_;
    QStringList messages_;
};

// Runs pending deferred deletions, as the event loop would.
void FlushDeletes();

template <typename T>
T* Viewer::Require(QObject* root, const char* name) {
    T* found = root == nullptr ? nullptr : root->findChild<T*>(QString::fromUtf8(name));
    if (found == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return found;
}

}  // namespace pelo::help::test
