/*
 * Turns a command line into one call of a command function and turns whatever that call throws
 * into an exit status. Parsed options are gathered in an Options, checked against the command's
 * row in a table, then merged with the positional arguments into the CliRequest the command
 * receives. Refusals are thrown as UsageError from wherever they are found and printed in a single
 * place, run(). Nothing is dispatched until every check on the options has passed.
 */
#include "Cli.h"

#include "Commands.h"
#include "Console.h"
#include "UsageError.h"
#include "Version.h"
#include "layout/base/EscapedText.h"
#include "layout/base/FolderArgument.h"
#include "layout/base/OutputError.h"
#include "layout/base/RawArguments.h"
#include "layout/models/ModelLibrary.h"
#include "layout/plan/Destination.h"

#include <QCommandLineParser>

namespace
{

// One row per command: how it is called, and which shared options it accepts. Options not covered
// by a flag here, such as --csv or --contenus, are tied to the command's name in requestFor(), so
// renaming a command means changing the comparisons there too.
struct Command {
    const char* name;
    // Placeholders separated by exactly one space: refuseArgumentCount() counts the spaces to
    // learn how many arguments are wanted, and shows the text in its message. A placeholder
    // containing a space would count as two.
    const char* arguments;
    ExitStatus (*run)(const CliRequest&);
    bool takesAllowOutside;
    bool takesFormat;
    bool takesValues; // --valeur, --date and --cible
    bool takesModels; // --dossier
};

// The flags follow the order of the struct's fields: allow-outside, format, values, models. A new
// row also needs its lines in helpText(), in the message for a missing command and in the lists of
// commands quoted by the refusals, which are all written by hand.
const Command commands[] = {
    {"create", "MODÈLE DOSSIER", Commands::create, true, false, true, true},
    {"check", "MODÈLE DOSSIER", Commands::check, false, false, true, true},
    {"compare", "MODÈLE DOSSIER", Commands::compare, false, false, true, true},
    {"capture", "DOSSIER SORTIE", Commands::capture, false, true, false, false},
    {"convert", "ENTRÉE SORTIE", Commands::convert, false, true, false, true},
    {"valeurs", "MODÈLE", Commands::values, false, false, false, true},
    {"modeles", "", Commands::models, false, false, false, true},
};

// The match is exact and case-sensitive, so « Create » is refused. The reference returned points
// into the static table and stays valid for the whole run.
const Command& commandNamed(const QString& name)
{
    for (const Command& command : commands)
        if (name == QLatin1String(command.name))
            return command;
    throw UsageError(QStringLiteral("Commande inconnue : %1").arg(name));
}

// Here `commands` is the wording shown to the user and hides the table of the same name; whether
// the option applies has already been decided by the caller in `given`.
void refuseOption(bool given, const QString& option, const QString& commands)
{
    if (given)
        throw UsageError(QStringLiteral("%1 ne s'applique qu'à %2").arg(option, commands));
}

// What the command line gave besides the command and its arguments.
struct Options {
    // Filled by position in runCommand(). Several neighbours share a type, so two swapped fields
    // would still compile; keep both orders in step.
    bool allowOutside;
    QString format;
    QStringList values;
    QString date;
    QString modelsFolder;
    bool eachSubfolder;
    QString report;
    QString table;
    bool withContents;
    QString target;
};

// `given` excludes the command's own name. The wording covers none, one or two arguments; a
// command wanting three would need a new case in the message.
void refuseArgumentCount(const Command& command, qsizetype given)
{
    const QString name = QLatin1String(command.name);
    // Decoded as UTF-8 because the placeholders hold accented letters, unlike the names, which are
    // plain ASCII.
    const QString arguments = QString::fromUtf8(command.arguments);
    // « MODÈLE DOSSIER » has one space, so 2 are wanted; « MODÈLE » has none, so 1. The empty text
    // is set apart, since the same sum would give 1 for it.
    const qsizetype wanted = arguments.isEmpty() ? 0 : arguments.count(u' ') + 1;
    if (given == wanted)
        return;
    if (wanted == 0)
        throw UsageError(QStringLiteral("%1 n'attend aucun argument").arg(name));
    throw UsageError(
        QStringLiteral("%1 attend %2 : %3")
            .arg(name,
                 wanted == 1 ? QStringLiteral("un argument") : QStringLiteral("deux arguments"),
                 arguments));
}

// Refuses what the command does not accept, then fills in the defaults. `positional` must not be
// empty: its first entry is the command's name, and the checks start just after it.
CliRequest requestFor(const Command& command, const QStringList& positional, Options options)
{
    const QString name = QLatin1String(command.name);
    refuseArgumentCount(command, positional.size() - 1);
    // Passes the count but names nothing, as when a script expands an unset variable inside
    // quotes: create "" dossier stops here.
    if (std::any_of(positional.begin() + 1, positional.end(),
                    [](const QString& argument) { return argument.isEmpty(); }))
        throw UsageError(QStringLiteral("%1 : argument vide").arg(name));
    // For options that carry a text, an empty text means the option was not given; those without a
    // value come as booleans.
    refuseOption(options.allowOutside && !command.takesAllowOutside,
                 QStringLiteral("--allow-outside"), QStringLiteral("create"));
    refuseOption(!options.format.isEmpty() && !command.takesFormat, QStringLiteral("--format"),
                 QStringLiteral("capture et convert"));
    refuseOption(!options.values.isEmpty() && !command.takesValues, QStringLiteral("--valeur"),
                 QStringLiteral("create, check et compare"));
    refuseOption(!options.date.isEmpty() && !command.takesValues, QStringLiteral("--date"),
                 QStringLiteral("create, check et compare"));
    // compare accepts values as create and check do, so takesValues cannot tell it apart; the
    // options that are its own, and --lignes which it lacks, go by its name.
    const bool compares = name == u"compare";
    refuseOption(options.eachSubfolder && !compares, QStringLiteral("--chaque-sous-dossier"),
                 QStringLiteral("compare"));
    refuseOption(!options.report.isEmpty() && !compares, QStringLiteral("--csv"),
                 QStringLiteral("compare"));
    // Needs a command that takes values but is not compare, which leaves create and check.
    refuseOption(!options.table.isEmpty() && (!command.takesValues || compares),
                 QStringLiteral("--lignes"), QStringLiteral("create et check"));
    refuseOption(options.withContents && name != u"capture", QStringLiteral("--contenus"),
                 QStringLiteral("capture"));
    // Standard input can be consumed only once, so the layout and the table cannot both be read
    // from it. Commands without --lignes have already been refused above.
    if (options.table == u"-" && positional.value(1) == u"-")
        throw UsageError(QStringLiteral("Le modèle et --lignes ne peuvent pas tous deux venir de "
                                        "l'entrée standard"));
    refuseOption(!options.target.isEmpty() && !command.takesValues, QStringLiteral("--cible"),
                 QStringLiteral("create, check et compare"));
    // Checked here so that a mistyped destination stops the run before any layout is read.
    if (!options.target.isEmpty() && !Destination::isChoiceWord(options.target))
        throw UsageError(QStringLiteral("--cible : « %1 » n'est pas une destination (auto, local, "
                                        "onedrive, reseau ou fat)")
                             .arg(options.target));
    refuseOption(!options.modelsFolder.isEmpty() && !command.takesModels,
                 QStringLiteral("--dossier"),
                 QStringLiteral("modeles et aux commandes qui lisent un modèle"));
    // Positional again, in the order CliRequest declares its members. value() gives an empty
    // string past the end of the list, so modeles, which has no argument, gets two empty ones and
    // valeurs an empty second. The library's own folder is looked up only when --dossier is
    // absent, and a missing --cible becomes « auto ».
    return {positional.value(1),
            positional.value(2),
            options.allowOutside,
            options.format,
            options.values,
            options.date,
            options.modelsFolder.isEmpty() ? ModelLibrary::folder() : options.modelsFolder,
            options.eachSubfolder,
            options.report,
            options.table,
            options.withContents,
            options.target.isEmpty() ? QStringLiteral("auto") : options.target};
}

// Meant for a parser whose parse() has just failed. Only the first unknown option is named.
QString parseError(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.constFirst();
        // The parser gives names without their dashes, so they are put back by length: « x » is
        // shown as -x, « couleur » as --couleur.
        return QStringLiteral("Option inconnue : ") + QLatin1String(name.size() == 1 ? "-" : "--") +
               name;
    }
    // With no unknown name left to blame, the fault lies in a value: --date at the end of the line
    // lacks one, and --help=1 has one too many.
    return QStringLiteral("Option sans sa valeur, ou avec une valeur qu'elle ne prend pas");
}

// Wrapped by hand, since runCommand() prints it line by line as it stands. It ends without a line
// break, because splitting on one would print an extra blank line.
QString helpText()
{
    return QStringLiteral(
        "Utilisation : quimbel-cli COMMANDE ARGUMENTS [OPTIONS]\n"
        "\n"
        "Crée sur le disque des arborescences de dossiers et de fichiers vides décrites par un\n"
        "modèle Quimbel, avec le code même de la fenêtre de Quimbel.\n"
        "\n"
        "Commandes :\n"
        "  create MODÈLE DOSSIER    crée le modèle dans DOSSIER comme « Créer la Structure »\n"
        "                           et affiche ce qui a été créé\n"
        "  check MODÈLE DOSSIER     vérifie, sans rien écrire, ce que la création rencontrerait\n"
        "                           (« Vérifier ») : éléments bloqués et avertissements\n"
        "  compare MODÈLE DOSSIER   compare, sans rien écrire, les dossiers existants avec le\n"
        "                           modèle : une ligne par différence, champs séparés par des\n"
        "                           tabulations (arbre, chemin, différence, nom sur le disque),\n"
        "                           puis le total par arbre et en tout\n"
        "  capture DOSSIER SORTIE   enregistre l'arborescence de DOSSIER dans SORTIE\n"
        "  convert ENTRÉE SORTIE    convertit un modèle ou une liste en modèle ou en texte\n"
        "                           (les variables restent telles qu'écrites)\n"
        "  valeurs MODÈLE           affiche ce que le modèle demande, une ligne par valeur :\n"
        "                           genre, libellé, valeur par défaut\n"
        "  modeles                  énumère les modèles de la bibliothèque, fournis puis\n"
        "                           personnels, une ligne par modèle, champs séparés par des\n"
        "                           tabulations : origine (fourni ou perso), catégorie, nom,\n"
        "                           taille\n"
        "\n"
        "MODÈLE et ENTRÉE : un modèle (.quimbel), modele:NOM (un modèle de la bibliothèque, ou\n"
        "modele:CATÉGORIE/NOM) ou une liste : texte indenté, sortie de tree (GNU) ou de\n"
        "tree /f (Windows). SORTIE : un modèle si son nom finit par .quimbel, du\n"
        "texte indenté s'il finit par .txt. « - » désigne l'entrée ou la sortie standard ; la\n"
        "sortie standard reçoit du texte indenté, sauf avec --format quimbel.\n"
        "\n"
        "Options :\n"
        "  --allow-outside   create : crée aussi les éléments dont le nom sort de DOSSIER\n"
        "                    (« .. », chemin absolu, lettre de lecteur) ; sans elle, un tel\n"
        "                    modèle est refusé et rien n'est créé\n"
        "  --format FORMAT   capture et convert : quimbel ou txt, quel que soit le nom de SORTIE\n"
        "  --valeur L=TEXTE  create, check et compare : la valeur du libellé L\n"
        "                    ({saisie=L}, {choix=L=…}), ou la réponse oui/non à la question L\n"
        "                    d'un dossier facultatif ; à répéter pour chaque libellé\n"
        "  --date AAAA-MM-JJ create, check et compare : la date de la création (aujourd'hui\n"
        "                    sinon)\n"
        "  --chaque-sous-dossier\n"
        "                    compare : compare chaque sous-dossier de DOSSIER avec le dossier\n"
        "                    du modèle dont le nom lui correspond ({saisie=…}, la date et les\n"
        "                    autres variables y valent n'importe quel texte ; la valeur prise\n"
        "                    par {saisie=…} sert plus bas)\n"
        "  --csv RAPPORT     compare : enregistre aussi les différences dans RAPPORT (CSV, « ; »)\n"
        "  --lignes TABLE    create et check : une arborescence par ligne de TABLE (.csv, .tsv\n"
        "                    ou .txt ; « - » : l'entrée standard), en une seule création ; la\n"
        "                    première ligne nomme les libellés, --valeur donne les autres\n"
        "  --contenus        capture : garde aussi le contenu des fichiers dans le modèle "
        "(jusqu'à\n"
        "                    16 Mio chacun ; plus grands, ils restent vides et sont nommés) ;\n"
        "                    ~$…, Thumbs.db, desktop.ini et .DS_Store sont laissés de côté\n"
        "  --cible CIBLE     create, check et compare : où l'arborescence sera créée, pour en\n"
        "                    appliquer les règles : auto (celle du DOSSIER, par défaut), local,\n"
        "                    onedrive (OneDrive, SharePoint), reseau (partage réseau) ou fat\n"
        "                    (clé USB en FAT32 ou exFAT) ; check nomme ce que la destination\n"
        "                    refuse, create ne crée rien qu'elle refuserait\n"
        "  --dossier DOSSIER modeles et modele:NOM : le dossier des modèles personnels (celui\n"
        "                    de la fenêtre de Quimbel sinon)\n"
        "  -h, --help        affiche cette aide\n"
        "  -v, --version     affiche la version\n"
        "\n"
        "Code de sortie :\n"
        "  0  terminé\n"
        "  1  la création, la vérification ou l'écriture de SORTIE a échoué (chemin et raison\n"
        "     sur la sortie d'erreur) ; compare : les dossiers diffèrent du modèle\n"
        "  2  mauvaise utilisation, entrée illisible, valeur manquante, nom impossible une fois\n"
        "     les variables remplies, ou modèle refusé (rien n'est créé)");
}

// The order decides which message wins: raw arguments are examined before parsing, an unknown
// option is refused even next to --help, and --help is served before --version and before any
// check of the command.
ExitStatus runCommand(const QStringList& arguments, const QByteArrayList& rawArguments)
{
    if (const auto refusal = RawArguments::refusal(rawArguments))
        throw UsageError(*refusal);
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption allowOutside(QStringLiteral("allow-outside"), {});
    // A value name as third argument is what makes an option expect a value; those declared
    // without one are plain switches.
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption value(QStringLiteral("valeur"), {}, QStringLiteral("VALEUR"));
    const QCommandLineOption date(QStringLiteral("date"), {}, QStringLiteral("DATE"));
    const QCommandLineOption folder(QStringLiteral("dossier"), {}, QStringLiteral("DOSSIER"));
    const QCommandLineOption each(QStringLiteral("chaque-sous-dossier"));
    const QCommandLineOption report(QStringLiteral("csv"), {}, QStringLiteral("RAPPORT"));
    const QCommandLineOption table(QStringLiteral("lignes"), {}, QStringLiteral("TABLE"));
    const QCommandLineOption contents(QStringLiteral("contenus"));
    const QCommandLineOption target(QStringLiteral("cible"), {}, QStringLiteral("CIBLE"));
    parser.addOptions({help, version, allowOutside, format, value, date, folder, each, report,
                       table, contents, target});
    // parse() rather than process(), which would print its own message and end the program; here
    // the failure travels as an exception to run().
    if (!parser.parse(arguments))
        throw UsageError(parseError(parser));
    if (parser.isSet(help)) {
        for (const QString& line : helpText().split(u'\n'))
            Console::out(line);
        return ExitStatus::done;
    }
    if (parser.isSet(version)) {
        Console::out(QStringLiteral("quimbel-cli " QUIMBEL_VERSION));
        return ExitStatus::done;
    }
    // Each positional argument goes through FolderArgument::read(), the command's name included;
    // option values are passed on as the parser gives them.
    QStringList positional = parser.positionalArguments();
    for (QString& argument : positional)
        argument = FolderArgument::read(argument);
    if (positional.isEmpty())
        throw UsageError(
            QStringLiteral("Commande manquante : create, check, compare, capture, convert, "
                           "valeurs ou modeles"));
    const Command& command = commandNamed(positional.constFirst());
    // value() returns an empty string for an option not given and the last text for a repeated
    // one, so --format txt --format quimbel means quimbel. values() keeps every occurrence, which
    // --valeur relies on to set several labels.
    return command.run(requestFor(command, positional,
                                  {parser.isSet(allowOutside), parser.value(format),
                                   parser.values(value), parser.value(date), parser.value(folder),
                                   parser.isSet(each), parser.value(report), parser.value(table),
                                   parser.isSet(contents), parser.value(target)}));
}

} // namespace

namespace Cli
{

// Exceptions derived from std::exception end here as a message on standard error and a status.
// Handlers are tried from top to bottom, so the general one must stay last or it would take the
// specific errors first.
ExitStatus run(const QStringList& arguments, const QByteArrayList& rawArguments)
{
    try {
        const ExitStatus status = runCommand(arguments, rawArguments);
        // Kept inside the try so that an error thrown while finishing the output is reported like
        // the others, instead of returning the command's status as if all had been written.
        Console::finishOutput();
        return status;
    } catch (const UsageError& error) {
        Console::err(error.message());
        Console::err(QStringLiteral("Aide : quimbel-cli --help"));
        return ExitStatus::badUsage;
    } catch (const OutputError& error) {
        // A failed write is no mistake in the command line, so it gets `failed` and no pointer to
        // the help.
        Console::err(error.message());
        return ExitStatus::failed;
    } catch (const InputError& error) {
        // Unreadable or refused input shares its status with bad usage, as the help text states,
        // but without the hint about --help.
        Console::err(error.message());
        return ExitStatus::badUsage;
    } catch (const std::exception& error) {
        // what() is a plain byte string, read in the system's local encoding.
        Console::err(QStringLiteral("Erreur inattendue : ") + QString::fromLocal8Bit(error.what()));
        return ExitStatus::failed;
    }
}

} // namespace Cli
