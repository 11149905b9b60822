#pragma once

class QString;

// The address check of the sign-in and guest views: taken as typed, blanks count against it.
bool IsValidEmail(const QString &email);
