#pragma once

#include "windows/ModalWindow/ModalWindowController.h"

// The about window: the client's version and rights notice, this version's release notes, the
// licences of the libraries it is built with and the maker's privacy and terms pages. The application
// keeps at most one; closing it hands it back to the application, which releases it.
class AboutModal : public ModalWindowController {
    Q_OBJECT
public:
    AboutModal();
    ~AboutModal() override;

    static constexpr int Width = 640;
    static constexpr int Height = 540;

    // Where the release notes of this version lie (an https location of the maker's file storage).
    static QString ReleaseNotesUrl();

protected:
    void closeEvent(QCloseEvent *event) override;
};

Q_DECLARE_METATYPE(AboutModal *)
