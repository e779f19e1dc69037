#include "QuimbelHomePage.h"

#include "CreditFooter.h"
#include "MessageBar.h"
#include "editor/FolderList.h"
#include "widgets/Guard.h"
#include "widgets/HeaderBar.h"
#include "widgets/IconButton.h"
#include "widgets/MaterialButton.h"
#include "widgets/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <filesystem>

namespace
{

MaterialButton* raisedButton(const QString& text, QObject* receiver,
                             const std::function<void()>& action)
{
    auto* button = new MaterialButton(text, MaterialButton::Kind::Raised);
    QObject::connect(button, &QAbstractButton::clicked, receiver, [action] { guard(action); });
    return button;
}

QString displayPath(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), qsizetype(utf8.size()));
}

} // namespace

QuimbelHomePage::QuimbelHomePage(Platform platform, std::function<void()> toggleTheme,
                                 QWidget* parent)
    : QWidget(parent), platform_(platform), toggleTheme_(std::move(toggleTheme)),
      themeButton_(new IconButton(Glyph::DarkMode, Qt::white, QString())),
      header_(new HeaderBar(makeTitle(), themeButton_)), footer_(new CreditFooter(platform.opener))
{
    themeButton_->setAccessibleName(QStringLiteral("Changer de thème"));
    connect(themeButton_, &QAbstractButton::clicked, this, [this] { guard(toggleTheme_); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header_);
    page->addWidget(makeBody(), 1);
    page->addWidget(footer_);
    firstStep_->setFocus(); // the keyboard starts on the first step of every run
    // Over the foot of the window, so that it hides the credit line rather than the buttons.
    messages_ = new MessageBar(this);
    setDarkMode(false);
}

QuimbelHomePage::~QuimbelHomePage() = default;

QWidget* QuimbelHomePage::makeTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 8, 0, 2);
    row->setSpacing(15);

    auto* logo = new QLabel;
    const qreal ratio = devicePixelRatioF();
    QPixmap image = QPixmap(QStringLiteral(":/assets/app_logo2.png"))
                        .scaledToHeight(qRound(45 * ratio), Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    logo->setPixmap(image);
    logo->setFixedHeight(45);

    auto* name = new QLabel(QStringLiteral("Quimbel"));
    QFont f = name->font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    name->setFont(f);
    QPalette white = name->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    name->setPalette(white);

    row->addWidget(logo);
    row->addWidget(name);
    row->addStretch(1);
    return title;
}

QWidget* QuimbelHomePage::makeBody()
{
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    auto* select = raisedButton(QStringLiteral("Sélectionner un Répertoire Racine"), this,
                                [this] { selectDirectory(); });
    column->addWidget(select, 0, Qt::AlignLeft);
    firstStep_ = select;
    directoryLine_ = new QLabel;
    directoryLine_->setContentsMargins(0, 8, 0, 8);
    directoryLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    directoryLine_->setWordWrap(true);
    directoryLine_->hide();
    column->addWidget(directoryLine_);
    column->addSpacing(20);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the items; the area follows the focus.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    folderList_ = new FolderList;
    contentColumn->addWidget(folderList_);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    scroll->viewport()->setBackgroundRole(QPalette::Window);
    column->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 8, 0, 0);
    actions->addWidget(
        raisedButton(QStringLiteral("Ajouter un Dossier Racine"), this, [this] { addFolder(); }));
    actions->addStretch(1);
    actions->addWidget(
        raisedButton(QStringLiteral("Créer la Structure"), this, [this] { createStructure(); }));
    column->addLayout(actions);

    return body;
}

void QuimbelHomePage::setDarkMode(bool dark)
{
    darkMode_ = dark;
    redisplay();
}

void QuimbelHomePage::selectDirectory()
{
    if (auto chosen = platform_.chooser.chooseDirectory(window())) {
        selectedDirectory_ = std::move(chosen);
        redisplay();
    }
}

void QuimbelHomePage::addFolder()
{
    folders_.push_back(std::make_unique<FolderStructure>("Nouveau Dossier"));
    redisplay();
}

void QuimbelHomePage::createStructure()
{
    if (!selectedDirectory_) {
        messages_->showMessage(QStringLiteral("Veuillez sélectionner un répertoire racine."));
        return;
    }
    const std::string root = selectedDirectory_->toStdString();
    try {
        for (const auto& folder : folders_)
            folder->createInDirectory(root);
    } catch (const std::filesystem::filesystem_error& error) {
        messages_->showMessage(QStringLiteral("Échec de la création : ") +
                               displayPath(error.path1()));
        throw;
    }
    messages_->showMessage(QStringLiteral("Structure créée avec succès !"));
}

void QuimbelHomePage::redisplay()
{
    header_->setColor(Theme::barColor(darkMode_));
    themeButton_->setGlyph(darkMode_ ? Glyph::LightMode : Glyph::DarkMode);
    footer_->setDarkMode(darkMode_);
    directoryLine_->setVisible(selectedDirectory_.has_value());
    if (selectedDirectory_)
        directoryLine_->setText(QStringLiteral("Répertoire sélectionné : ") + *selectedDirectory_);
    folderList_->sync(
        folders_,
        [this](const FolderStructure* folder) {
            std::erase_if(folders_, [folder](const auto& entry) { return entry.get() == folder; });
            redisplay();
        },
        [this] { redisplay(); });
}
