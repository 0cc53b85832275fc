#pragma once

#include <QPushButton>
#include <QtGlobal>

#include <functional>
#include <optional>

// A button that shows its colour as a swatch and asks for a new one when clicked.
class SwatchButton : public QPushButton
{
    Q_OBJECT

public:
    // Given the current colour, returns the chosen one or nothing when cancelled.
    using Chooser = std::function<std::optional<quint32>(QWidget *parent, quint32 current)>;

    explicit SwatchButton(QWidget *parent = nullptr);

    quint32 color() const { return m_color; }
    void setColor(quint32 color);
    // No colour: the swatch is shown crossed out until a colour is chosen or set.
    bool hasColor() const { return m_hasColor; }
    void clearColor();
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

signals:
    void colorChanged(quint32 color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose();

    quint32 m_color = 0xFFFFFF;
    bool m_hasColor = true;
    Chooser m_chooser;
};
