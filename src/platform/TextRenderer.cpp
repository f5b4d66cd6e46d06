#include "TextRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

struct TextRenderer::FontEntry {
    QFont font;
    QFontMetrics metrics;
    int cellHeight;
    std::unordered_map<std::string, int> advances;
    std::unordered_map<std::string, Glyphs> glyphs;
    explicit FontEntry(const QFont& f) : font(f), metrics(f), cellHeight(metrics.ascent() + metrics.descent()) {}
};

TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

TextRenderer::FontEntry& TextRenderer::EntryFor(const TFont& font)
{
    if (last_ && font.Name == lastName_ && font.Height() == lastHeight_ && font.Style == lastStyle_) return *last_;
    lastName_ = font.Name;
    lastHeight_ = font.Height();
    lastStyle_ = font.Style;
    const std::string key = font.Name + '\x1f' + std::to_string(font.Height()) + '\x1f' + std::to_string(font.Style);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont qfont(QString::fromStdString(font.Name));
        qfont.setPixelSize(std::max(1, font.PixelSize()));
        qfont.setBold((font.Style & fsBold) != 0);
        qfont.setItalic((font.Style & fsItalic) != 0);
        qfont.setUnderline((font.Style & fsUnderline) != 0);
        qfont.setStrikeOut((font.Style & fsStrikeOut) != 0);
        // Glyphs land on whole pixels as on the original surface.
        qfont.setHintingPreference(QFont::PreferFullHinting);
        qfont.setStyleStrategy(QFont::PreferAntialias);
        it = fonts_.emplace(key, std::make_unique<FontEntry>(qfont)).first;
    }
    last_ = it->second.get();
    return *last_;
}

int TextRenderer::CellHeight(const TFont& font)
{
    return EntryFor(font).cellHeight;
}

int TextRenderer::Advance(const TFont& font, const std::string& text)
{
    FontEntry& e = EntryFor(font);
    auto it = e.advances.find(text);
    if (it != e.advances.end()) return it->second;
    const int advance = e.metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return e.advances.emplace(text, advance).first->second;
}

const TextRenderer::Glyphs& TextRenderer::Render(const TFont& font, const std::string& text)
{
    FontEntry& e = EntryFor(font);
    auto it = e.glyphs.find(text);
    if (it != e.glyphs.end()) return it->second;

    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    Glyphs g;
    g.advance = Advance(font, text);
    g.cellHeight = e.cellHeight;
    // Glyphs may overhang their advance (bold, italic): leave room either side.
    const int pad = e.metrics.height() / 2 + 2;
    g.maskLeft = -pad;
    g.maskWidth = g.advance + 2 * pad;
    g.coverage.assign(static_cast<size_t>(g.maskWidth) * g.cellHeight, 0);
    if (g.maskWidth > 0 && g.cellHeight > 0 && !text.empty()) {
        QImage mask(g.maskWidth, g.cellHeight, QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(e.font);
            painter.setPen(Qt::black);
            painter.drawText(pad, e.metrics.ascent(), qtext);
        }
        for (int y = 0; y < g.cellHeight; ++y) {
            const uint8_t* row = mask.constScanLine(y);
            std::copy(row, row + g.maskWidth, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.maskWidth);
        }
    }
    return e.glyphs.emplace(text, std::move(g)).first->second;
}
