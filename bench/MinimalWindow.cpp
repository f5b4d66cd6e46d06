// The yardstick for start-up: a plain Qt Widgets window of Velkora's size,
// centred the same way, that paints one red pixel. With --text it also writes
// one word, which shows what the toolkit's font start-up alone costs.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class OnePixel : public QWidget {
public:
    bool withText = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (withText) painter.drawText(20, 20, QStringLiteral("Velkora"));
        painter.setPen(Qt::red);
        painter.drawPoint(441, 320);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    OnePixel window;
    window.withText = argc > 1 && QString(argv[1]) == "--text";
    window.setFixedSize(884, 642);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    window.move((desktop.width() - 884) / 2, (desktop.height() - 642) / 2);
    window.show();
    return app.exec();
}
