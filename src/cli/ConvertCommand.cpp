#include "Commands.h"
#include "LayoutInput.h"
#include "LayoutOutput.h"

namespace Commands
{

ExitStatus convert(const CliRequest& request)
{
    const auto format = LayoutOutput::formatFor(request.second, request.format);
    LayoutOutput::write(request.second, format, LayoutInput::read(request.first));
    return ExitStatus::done;
}

} // namespace Commands
