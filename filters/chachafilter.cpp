/*
 * Chacha filter: the copied source passes a 512 x 512 colour cube, then a burn whose picture goes
 * with the image, chacha_burn_blend_preview.png for a preview or chacha_burn_blend_2048.png for a
 * 2048-pixel-square final.
 */
#include "filters/chachafilter.h"

int ChachaFilter::applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect, QRect, bool preview, QVariant)
{
    return applyRecipe(source, destination, pixelCount, preview,
                       {
                           {PictureStep::Cube, "Chacha/chacha_clut_before.png"},
                           {PictureStep::Burn, "Chacha/chacha_burn_blend_", ".png"},
                       });
}

int ChachaFilter::filterId() const
{
    return 65;
}

QString ChachaFilter::name() const
{
    return QStringLiteral("Chacha");
}

QString ChachaFilter::thumbPath() const
{
    return QStringLiteral("qml/ui/filterRes/Chacha/thumbnail.png");
}
