#pragma once

#include "windows/ModalWindow/ModalWindowController.h"

#include <functional>

// The about window: the client's version and rights notice, this version's release notes, the
// licences of the libraries it is built with and the maker's privacy and terms pages. The application
// keeps at most one; closing it calls `released`, with which the application lets it go.
class AboutModal : public ModalWindowController {
    Q_OBJECT
public:
    explicit AboutModal(std::function<void()> released = {});
    ~AboutModal() override;

    static constexpr int Width = 640;
    static constexpr int Height = 540;

    // Where the release notes of this version lie (an https location of the maker's file storage).
    static QString ReleaseNotesUrl();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> released;
};

Q_DECLARE_METATYPE(AboutModal *)
