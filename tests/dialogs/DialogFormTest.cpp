/*
 * Exercises TDialogForm, a frameless dialog for creating and renaming tips, categories and
 * languages, through child widgets it finds by object name. A single form is built on first use
 * with translated messages and a picture predicate, and then reused. Each test fills it through
 * SetRequest and show, then reads the outcome back from Request, whose NewName and Extension
 * follow what the user picks and types. The tests cover the layout, the captions and controls each
 * DialogMode shows, the tip type list with its custom extension field, the standard names list,
 * name trimming, and closing by keys and buttons.
 */
#include "dialogs/NameDialogRules.h"
#include "dialogs/widgets/ColumnComboBox.h"
#include "dialogs/widgets/DialogFrm.h"
#include "localization/MessageTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

// Lets DialogMode values sit in test data columns.
Q_DECLARE_METATYPE(DialogMode)

namespace {

// Every caption of the name dialog is looked up; a German-looking prefix shows that it was.
MessageTable TranslatedMessages()
{
    MessageTable messages;
    messages.SetTranslation(1, "ZOR");
    // Each listed message gets 'de ' in front of its default text, so a caption that reads 'de …'
    // shows it was looked up in the table.
    for (int number : {54, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 110})
        messages.SetTranslation(number, "de " + MessageTable::DefaultText(number));
    return messages;
}

// Passed to the form as its picture predicate: only names ending in .gif or .jpg, in any case,
// count, which is why renaming photo.gif below locks its type.
bool IsPicture(const QString &path)
{
    return path.endsWith(".gif", Qt::CaseInsensitive) || path.endsWith(".jpg", Qt::CaseInsensitive);
}

// The input controls in the order ShownControls reports them; the buttons and the title are
// checked separately.
const QStringList InputControls{"L_From", "E_From", "L_To", "E_To", "L_Ext", "CB_Ext", "L_Cust", "E_Cust"};

} // namespace

class DialogFormTest final : public QObject
{
    Q_OBJECT

    const MessageTable m_messages = TranslatedMessages();
    // Created by the first Show and kept for all later tests, so each test must set everything it
    // relies on through SetRequest.
    std::unique_ptr<TDialogForm> m_form;

    // Builds the form on first use, then gives it a new request and shows it; cleanup has hidden
    // any earlier showing.
    TDialogForm &Show(DialogMode mode, const QString &oldName, const QString &newName, const QString &extension)
    {
        if (!m_form)
            m_form = std::make_unique<TDialogForm>(m_messages, IsPicture);
        m_form->SetRequest({mode, oldName, newName, extension});
        m_form->show();
        return *m_form;
    }
    // A missing name stops the whole run through qFatal, so callers never receive a null pointer.
    template <typename T = QWidget> T *Child(const char *name) const
    {
        T *child = m_form->findChild<T *>(QLatin1String(name));
        if (!child)
            qFatal("no component %s", name);
        return child;
    }
    QStringList ShownControls() const
    {
        QStringList shown;
        for (const QString &name : InputControls) {
            if (Child(name.toLatin1().constData())->isVisible())
                shown << name;
        }
        return shown;
    }
    ColumnComboBox *List() const { return Child<ColumnComboBox>("CB_Ext"); }
    // Tries a label, then a line edit, and otherwise falls back to a push button;
    // Child<QPushButton> stops the run if the widget is none of these.
    QString Text(const char *name) const
    {
        if (auto *label = qobject_cast<QLabel *>(Child(name)))
            return label->text();
        if (auto *field = qobject_cast<QLineEdit *>(Child(name)))
            return field->text();
        return Child<QPushButton>(name)->text();
    }

private slots:
    // Runs after each test function, so the next Show starts from a hidden form.
    void cleanup()
    {
        if (m_form)
            m_form->hide();
    }

    // The rows sit 32 pixels apart at y 24, 56 and 88. A list 345 wide means 'txt' selects a
    // listed type, which leaves no room for the custom field; E_Cust's geometry is compared even
    // so.
    void Layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("title strip") << "L_Title" << QRect(4, 3, 480, 16);
        QTest::newRow("old name") << "E_From" << QRect(136, 24, 345, 22);
        QTest::newRow("new name") << "E_To" << QRect(136, 56, 345, 22);
        QTest::newRow("list, alone on its row") << "CB_Ext" << QRect(136, 88, 345, 22);
        QTest::newRow("custom extension") << "E_Cust" << QRect(440, 88, 40, 22);
        QTest::newRow("cancel") << "B_Cancel" << QRect(8, 120, 137, 33);
        QTest::newRow("ok") << "B_Ok" << QRect(344, 120, 137, 33);
    }
    void Layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Show(DialogMode::RenameTip, "a", "a", "txt");
        QCOMPARE(m_form->objectName(), QStringLiteral("DialogForm"));
        QCOMPARE(m_form->size(), QSize(489, 161));
        QVERIFY(m_form->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(Child(name.toLatin1().constData())->geometry(), geometry);
        for (const char *label : {"L_From", "L_To", "L_Ext"})
            QCOMPARE(Child(label)->x(), 8);
        QCOMPARE(Child("L_To")->y() - Child("L_From")->y(), 32);
        QCOMPARE(Child("L_Ext")->y() - Child("L_To")->y(), 32);
    }

    // A separate form owned by a 900 × 640 window, centred on that window when shown; the shared
    // form is not used here.
    void OpensCentredOverParent()
    {
        QWidget owner;
        owner.setGeometry(200, 150, 900, 640);
        owner.show();
        TDialogForm form(m_messages, IsPicture, &owner);
        form.SetRequest({DialogMode::CreateTip, {}, {}, "txt"});
        form.show();
        QCOMPARE(form.geometry().center(), owner.geometry().center());
    }

    // rows counts the list entries, 39 tip types, 35 categories and 29 languages; selected is read
    // from the first column in tip modes and from the second otherwise.
    void Modes_data()
    {
        QTest::addColumn<DialogMode>("mode");
        QTest::addColumn<QStringList>("captions"); // B_Ok, L_From, L_To, L_Ext, B_Cancel
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("selected");
        // Rename modes show the old name in a read-only field, while create modes put a heading in
        // L_From and hide E_From.
        const QStringList rename{"L_From", "E_From", "L_To", "E_To", "L_Ext", "CB_Ext"};
        const QStringList create{"L_From", "L_To", "E_To", "L_Ext", "CB_Ext"};
        QTest::newRow("RenameTip shows the old name and the tip types")
            << DialogMode::RenameTip << QStringList{"de RENAME", "de Rename:", "de To:", "de Syntax:", "de CANCEL"}
            << rename << "old" << 39 << "PAS";
        QTest::newRow("CreateTip has a heading instead of the old name")
            << DialogMode::CreateTip
            << QStringList{"de CREATE", "de CREATE NEW EMPTY TIP", "de Tip name:", "de Syntax:", "de CANCEL"} << create
            << "" << 39 << "PAS";
        QTest::newRow("CreateCategory offers the categories, the first selected")
            << DialogMode::CreateCategory
            << QStringList{"de CREATE", "de CREATE NEW EMPTY CATEGORY", "de Name:", "de Standard:", "de CANCEL"}
            << create << "" << 35 << "API";
        QTest::newRow("CreateLanguage offers the languages")
            << DialogMode::CreateLanguage
            << QStringList{"de CREATE", "de CREATE NEW EMPTY LANGUAGE", "de Name:", "de Standard:", "de CANCEL"}
            << create << "" << 29 << "ASP.NET";
        QTest::newRow("RenameLanguage") << DialogMode::RenameLanguage
                                        << QStringList{"de RENAME", "de Rename:", "de To:", "de Standard:", "de CANCEL"}
                                        << rename << "old" << 29 << "ASP.NET";
        QTest::newRow("RenameCategory") << DialogMode::RenameCategory
                                        << QStringList{"de RENAME", "de Rename:", "de To:", "de Standard:", "de CANCEL"}
                                        << rename << "old" << 35 << "API";
    }
    void Modes()
    {
        QFETCH(DialogMode, mode);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, shown);
        QFETCH(QString, from);
        QFETCH(int, rows);
        QFETCH(QString, selected);
        // Start from another mode: the dialog is reused and every showing must rebuild what it shows.
        Show(IsTipMode(mode) ? DialogMode::CreateLanguage : DialogMode::RenameTip, "x", "y", "jpg");
        m_form->hide();
        Show(mode, "old", "new", "pas");

        QCOMPARE((QStringList{Text("B_Ok"), Text("L_From"), Text("L_To"), Text("L_Ext"), Text("B_Cancel")}), captions);
        QCOMPARE(Text("L_Title"), QStringLiteral("Snipvault"));
        QCOMPARE(ShownControls(), shown);
        QVERIFY(Child("B_Ok")->isVisible() && Child("B_Cancel")->isVisible());
        // In create modes E_From is hidden, so its text is not compared.
        if (!from.isEmpty())
            QCOMPARE(Text("E_From"), from);
        QVERIFY(Child<QLineEdit>("E_From")->isReadOnly());
        QCOMPARE(Text("E_To"), QStringLiteral("new"));
        // In tip modes the lower-case 'pas' still selects the PAS row; other modes select their
        // first standard name.
        QCOMPARE(List()->count(), rows);
        const TwoColumnRow row = List()->Row(List()->currentIndex());
        QCOMPARE(IsTipMode(mode) ? row.First : row.Second, selected);
        // The program's selection never writes into the name field.
        QCOMPARE(m_form->Request().NewName, QStringLiteral("new"));

        // The name field gets the focus, with nothing selected and the cursor after the 3
        // characters of 'new'.
        auto *name = Child<QLineEdit>("E_To");
        QCOMPARE(m_form->focusWidget(), name);
        QVERIFY(!name->hasSelectedText());
        QCOMPARE(name->cursorPosition(), 3);
    }

    void TipTypeSelection_data()
    {
        QTest::addColumn<DialogMode>("mode");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<bool>("customShown");
        QTest::addColumn<bool>("customEnabled");
        QTest::addColumn<QString>("customText");
        QTest::addColumn<QString>("extensionOut");
        // An extension the list lacks selects the Custom type row and shows it upper-cased in the
        // custom field, while Request keeps it as given; a listed one such as PAS selects its own
        // row and hides the custom field.
        QTest::newRow("a new tip beside a jpg: Custom type showing JPG")
            << DialogMode::CreateTip << "jpg"
            << "Custom type" << true << true << true << "JPG"
            << "jpg";
        QTest::newRow("notes.PAS selects PAS and keeps the extension as it came")
            << DialogMode::RenameTip << "PAS"
            << "PAS" << true << false << true << ""
            << "PAS";
        QTest::newRow("a tip without extension: Custom type with an empty field")
            << DialogMode::RenameTip << ""
            << "Custom type" << true << true << true << ""
            << "";
        // Renaming a picture hides the list and its label and disables the custom field; the same
        // extension under CreateTip does neither.
        QTest::newRow("photo.gif: the list is hidden and GIF cannot be changed")
            << DialogMode::RenameTip << "gif"
            << "Custom type" << false << true << false << "GIF"
            << "gif";
        QTest::newRow("creating beside a gif is no picture rename: the field stays editable")
            << DialogMode::CreateTip << "gif"
            << "Custom type" << true << true << true << "GIF"
            << "gif";
    }
    void TipTypeSelection()
    {
        QFETCH(DialogMode, mode);
        QFETCH(QString, extension);
        QFETCH(QString, selected);
        QFETCH(bool, listShown);
        QFETCH(bool, customShown);
        QFETCH(bool, customEnabled);
        QFETCH(QString, customText);
        QFETCH(QString, extensionOut);
        Show(mode, "photo", "photo", extension);
        QCOMPARE(List()->Row(List()->currentIndex()).First, selected);
        QCOMPARE(List()->isVisible(), listShown);
        QCOMPARE(Child("L_Ext")->isVisible(), listShown);
        QCOMPARE(Child("E_Cust")->isVisible(), customShown);
        QCOMPARE(Child("L_Cust")->isVisible(), customShown);
        // The list gives the custom field room on its row and lines up with the name field without it.
        QCOMPARE(List()->width(), customShown ? 201 : 345);
        QCOMPARE(Text("L_Cust"), QStringLiteral("de Extension:"));
        if (customShown) {
            QCOMPARE(Child("E_Cust")->isEnabled(), customEnabled);
            QCOMPARE(Text("E_Cust"), customText);
        }
        QCOMPARE(m_form->Request().Extension, extensionOut);
    }

    void ChoosingTipTypes()
    {
        Show(DialogMode::CreateTip, "", "tip", "pas");
        auto *list = List();
        // Up from PAS selects MMP, the row above it, and the request takes that extension in lower
        // case.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->Row(list->currentIndex()).First, QStringLiteral("MMP"));
        QCOMPARE(m_form->Request().Extension, QStringLiteral("mmp"));
        QVERIFY(!Child("E_Cust")->isVisible());

        // End jumps to the Custom type row, which shows the custom field holding the previous type
        // upper-cased and moves the focus into it.
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex(), CustomTypeRow());
        auto *custom = Child<QLineEdit>("E_Cust");
        QVERIFY(custom->isVisible());
        QCOMPARE(custom->text(), QStringLiteral("MMP"));
        QCOMPARE(m_form->focusWidget(), custom);

        custom->clear();
        // ' Lua ' is trimmed and lower-cased to 'lua', and the control character inserted next
        // leaves it unchanged.
        QTest::keyClicks(custom, " Lua ");
        QCOMPARE(m_form->Request().Extension, QStringLiteral("lua"));
        custom->insert("\x01");
        QCOMPARE(m_form->Request().Extension, QStringLiteral("lua"));

        // Home selects the first row, asc, which hides the custom field and widens the list back
        // to 345; the name typed at the start is untouched.
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(m_form->Request().Extension, QStringLiteral("asc"));
        QVERIFY(!custom->isVisible());
        QCOMPARE(list->width(), 345);
        QCOMPARE(m_form->Request().NewName, QStringLiteral("tip"));
    }

    void ChoosingStandardNames_data()
    {
        QTest::addColumn<DialogMode>("mode");
        QTest::addColumn<QString>("choice");
        QTest::newRow("a category: the name is not translated") << DialogMode::CreateCategory << "Date & Time";
        QTest::newRow("a language when renaming") << DialogMode::RenameLanguage << "Pascal";
    }
    void ChoosingStandardNames()
    {
        QFETCH(DialogMode, mode);
        QFETCH(QString, choice);
        Show(mode, "Old", "Old", "");
        auto *list = List();
        // The list rows follow the order of the standard name list, so the name's index is the row
        // to click.
        const int row =
            (mode == DialogMode::CreateCategory ? StandardCategoryNames() : StandardLanguageNames()).indexOf(choice);
        // Through the opened list, as the user picks it.
        list->showPopup();
        auto *view = qobject_cast<QTreeView *>(list->view());
        QVERIFY(view && view->isVisible());
        // Column 1 holds the standard name; clicking its cell closes the popup, selects the row
        // and copies the name, as listed, into the name field and the request.
        const QModelIndex index = view->model()->index(row, 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QVERIFY(!view->isVisible());
        QCOMPARE(list->currentIndex(), row);
        QCOMPARE(Text("E_To"), choice);
        QCOMPARE(m_form->Request().NewName, choice);
    }

    void NameIsTrimmed_data()
    {
        // typed arrives as key events and pasted through insert; NewName loses blanks and control
        // characters at both ends only.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("newName");
        QTest::newRow("blanks on either side") << "  My Tip  "
                                               << ""
                                               << "My Tip";
        QTest::newRow("control characters pasted at the end") << "Tip"
                                                              << "\t\x01\r\n"
                                                              << "Tip";
        QTest::newRow("inner blanks stay") << "a  b"
                                           << ""
                                           << "a  b";
        QTest::newRow("only blanks gives an empty name") << "   "
                                                         << ""
                                                         << "";
    }
    void NameIsTrimmed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, newName);
        Show(DialogMode::RenameCategory, "Old", "Old", "");
        auto *name = Child<QLineEdit>("E_To");
        // Clearing the proposed 'Old' first shows that an empty field gives an empty NewName.
        name->clear();
        QCOMPARE(m_form->Request().NewName, QString());
        QTest::keyClicks(name, typed);
        name->insert(pasted);
        QCOMPARE(m_form->Request().NewName, newName);
    }

    void ProposedNameIsTrimmedToo()
    {
        // The field shows the proposed name as given; only the request holds the trimmed form.
        Show(DialogMode::CreateTip, "", " Tip ", "txt");
        QCOMPARE(Text("E_To"), QStringLiteral(" Tip "));
        QCOMPARE(m_form->Request().NewName, QStringLiteral("Tip"));
    }

    void EnterConfirmsAndEscapeCancels_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // Every focus place, including the form itself, turns Return into Accepted and Escape into
        // Rejected.
        for (const char *focus : {"E_To", "E_From", "CB_Ext", "E_Cust", "B_Cancel", "DialogForm"}) {
            QTest::addRow("Enter in %s confirms", focus) << focus << int(Qt::Key_Return) << int(QDialog::Accepted);
            QTest::addRow("Escape in %s cancels", focus) << focus << int(Qt::Key_Escape) << int(QDialog::Rejected);
        }
        QTest::newRow("the keypad Enter confirms too") << "E_To" << int(Qt::Key_Enter) << int(QDialog::Accepted);
    }
    void EnterConfirmsAndEscapeCancels()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, result);
        Show(DialogMode::RenameTip, "old", "new", "");
        // The row name DialogForm targets the form itself; any other name is looked up as a child.
        QWidget *target = focus == "DialogForm" ? m_form.get() : Child(focus.toLatin1().constData());
        QSignalSpy finished(m_form.get(), &QDialog::finished);
        auto *name = Child<QLineEdit>("E_To");
        // The name field sends no textChanged, which shows that the key closed the dialog without
        // typing into it.
        QSignalSpy nameEdits(name, &QLineEdit::textChanged);
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(nameEdits.size(), 0);
    }

    void ButtonsConfirmAndCancel()
    {
        Show(DialogMode::CreateLanguage, "", "Lua", "");
        // One spy spans both showings: the shared form is shown again after Cancel hides it, and
        // OK then closes it with the name unchanged.
        QSignalSpy finished(m_form.get(), &QDialog::finished);
        QTest::mouseClick(Child("B_Cancel"), Qt::LeftButton);
        Show(DialogMode::CreateLanguage, "", "Lua", "");
        QTest::mouseClick(Child("B_Ok"), Qt::LeftButton);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished[0].first().toInt(), int(QDialog::Rejected));
        QCOMPARE(finished[1].first().toInt(), int(QDialog::Accepted));
        QCOMPARE(m_form->Request().NewName, QStringLiteral("Lua"));
    }
};

QTEST_MAIN(DialogFormTest)
#include "DialogFormTest.moc"
