#pragma once

#include "Platform.h"
#include "tree/FolderStructure.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CreditFooter;
class FolderList;
class HeaderBar;
class IconButton;
class MessageBar;
class QLabel;

// The one page of the window: it owns the chosen root directory and the root folders, shows
// them, and creates the whole tree on disk. Every change to the tree ends in redisplay(),
// which brings the page in line with that state.
class QuimbelHomePage : public QWidget
{
    Q_OBJECT
public:
    QuimbelHomePage(Platform platform, std::function<void()> toggleTheme,
                    QWidget* parent = nullptr);
    ~QuimbelHomePage() override;

    void setDarkMode(bool dark);
    const std::optional<QString>& selectedDirectory() const { return selectedDirectory_; }
    const std::vector<std::unique_ptr<FolderStructure>>& folders() const { return folders_; }

    void selectDirectory();
    void addFolder();
    void createStructure();
    void redisplay();

    FolderList* folderList() const { return folderList_; }
    MessageBar* messageBar() const { return messages_; }
    CreditFooter* footer() const { return footer_; }

private:
    QWidget* makeTitle();
    QWidget* makeBody();

    Platform platform_;
    std::function<void()> toggleTheme_;
    bool darkMode_ = false;
    std::optional<QString> selectedDirectory_;
    std::vector<std::unique_ptr<FolderStructure>> folders_;

    IconButton* themeButton_;
    HeaderBar* header_;
    QWidget* firstStep_ = nullptr;
    QLabel* directoryLine_ = nullptr;
    FolderList* folderList_ = nullptr;
    MessageBar* messages_ = nullptr;
    CreditFooter* footer_;
};
