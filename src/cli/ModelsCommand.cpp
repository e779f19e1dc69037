#include "Commands.h"
#include "Console.h"
#include "layout/models/ModelLibrary.h"

namespace Commands
{

// One line a model, shipped ones first: origin, category, name and size, separated by tabs for
// scripts and spreadsheets. A models folder that cannot be read is said on standard error; the
// shipped models are listed all the same.
ExitStatus models(const CliRequest& request)
{
    const ModelFolder mine = ModelLibrary::scan(request.modelsFolder);
    for (const std::vector<Model>* models : {&ModelLibrary::shipped(), &mine.models})
        for (const Model& model : *models)
            Console::outFields({model.origin == Model::Origin::Shipped ? QStringLiteral("fourni")
                                                                       : QStringLiteral("perso"),
                                model.category, model.name, model.sizeText()});
    if (!mine.problem.isEmpty())
        Console::err(mine.problem);
    return ExitStatus::done;
}

} // namespace Commands
