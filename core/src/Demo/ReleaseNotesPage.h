#pragma once

#include "Demo/SignInPages.h"

#include <string>

// The demo service's release notes: the demo data's `update.releaseNotes`, served beside the sign-in
// pages as the JSON document the release-notes view reads, for the version the data announces.
namespace Corvanta::Demo::ReleaseNotesPage {

inline constexpr char Prefix[] = "/release-notes/";

// Where the notes of `version` lie on the demo's page server; empty when no port can be opened.
std::string Url(const std::string &version);
SignInPages::Response Answer(const SignInPages::Request &request);

} // namespace Corvanta::Demo::ReleaseNotesPage
