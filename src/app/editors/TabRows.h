#pragma once

#include <QStringList>
#include <QWidget>

// Tabs that wrap into as many rows as the width needs; the row of the open tab
// sits next to the page, as multi-line tab controls do.
class TabRows : public QWidget
{
    Q_OBJECT

public:
    explicit TabRows(QWidget *parent = nullptr);

    void addTab(const QString &text);
    int count() const { return int(m_texts.size()); }
    QString tabText(int index) const { return m_texts.value(index); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int tabWidth(int index) const;
    int tabHeight() const;
    // Tab indexes per row, first row at the top.
    QList<QList<int>> rowsFor(int width) const;
    QList<QRect> tabRects() const;

    QStringList m_texts;
    int m_current = -1;
};
