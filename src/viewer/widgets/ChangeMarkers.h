#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class QsciScintilla;

// Marks every changed line in a narrow gutter margin of the editor until the marks are cleared.
class ChangeMarkers final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangeMarkers)

public:
    static constexpr int Margin = 1;
    static constexpr int Marker = 1;
    static inline const QColor MarkColour = QColor(255, 128, 0);

    explicit ChangeMarkers(QsciScintilla &editor);

    void Clear();

    /// Marks the lines of one change as the editor tells it (SC_MOD_INSERTTEXT or SC_MOD_DELETETEXT in
    /// `modificationType`); the editor's own change notifications come here by themselves.
    void MarkChange(int position, int modificationType, int linesAdded);

    /// The numbers of the marked lines, first line 0.
    QList<int> MarkedLines() const;

private:
    QsciScintilla &m_editor;
};
