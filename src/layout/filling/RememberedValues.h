#pragma once

#include "FillValues.h"
#include "layout/base/Limits.h"

#include <QString>

// The values last given in the form for a layout file, offered again the next time it is
// checked or created. They are kept with the application's settings, never in the layout file,
// which others may share and which a check must not mark unsaved; only the layouts used most
// recently are kept. An untitled layout keeps nothing.
namespace RememberedValues
{
inline constexpr int maxLayouts = 20;
// A value longer than the longest name a layout may hold can make no name; one written into the
// settings file by hand would only slow the form that offers it. Such a value is not offered.
inline constexpr qsizetype maxValueLength = qsizetype(Limits::maxNameBytes);

// The values and answers last given for the layout at `path`, by folded label; none for an
// empty path or a layout never filled in. The date is not kept: a run takes today's.
FillValues load(const QString& path);
void save(const QString& path, const FillValues& values);
} // namespace RememberedValues
