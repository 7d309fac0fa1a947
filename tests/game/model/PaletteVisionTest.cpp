// Every colour of the palette must stay apart from every other for players with a colour-vision deficiency,
// not only for the designer's eyes. Colours are compared as CIE ΔE2000 after simulating full protanopia,
// deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, severity 1, applied in linear RGB).

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "game/model/GameContent.h"

namespace {

// A colour in CIE L*a*b*, where distances are measured: L runs from 0 for black to 100 for white,
// and a and b are both 0 for grey.
struct Lab {
    double L, a, b;
};
using Mat = std::array<std::array<double, 3>, 3>;

constexpr double PI = 3.14159265358979323846;
double Rad(double deg) { return deg * PI / 180.0; }
double Deg(double rad) { return rad * 180.0 / PI; }

// Undoes the sRGB transfer curve for one channel in 0..1; the matrices below are only valid on
// linear light. For example 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Goes through XYZ and divides by the D65 white point, so that {1, 1, 1} comes out as L 100 with a
// and b practically 0.
Lab LabOfLinear(std::array<double, 3> rgb) {
    double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    // The cube root is too steep near 0, so a straight line takes over below 216/24389. Both
    // branches give 6/29 there, which leaves no jump for dark colours.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    double fx = f(X / 0.95047), fy = f(Y / 1.0), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Each row gives one output channel from linear red, green and blue. The rows of all four matrices
// add up to 1 within rounding, so greys pass through unchanged.
const Mat NORMAL = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Mat PROTANOPIA = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Mat DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Mat TRITANOPIA = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

Lab Seen(const engine::Color& c, const Mat& m) {
    std::array<double, 3> lin{Linear(c.r), Linear(c.g), Linear(c.b)};
    std::array<double, 3> out{};
    // The negative coefficients can push a channel out of range: pure blue under PROTANOPIA gives
    // red -0.204868, which is clamped to 0 before the conversion to Lab.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
    return LabOfLinear(out);
}

// Splits the difference into lightness, chroma and hue, divides each by its own weight and adds a
// term that couples chroma and hue for strong blues.
double DeltaE2000(Lab x, Lab y) {
    double C1 = std::hypot(x.a, x.b), C2 = std::hypot(y.a, y.b), Cb = (C1 + C2) / 2;
    // Stretches the a axis for dull colours: G is 0.5 at chroma 0, so a grows by half, and falls
    // towards 0 for vivid ones.
    double G = 0.5 * (1 - std::sqrt(std::pow(Cb, 7) / (std::pow(Cb, 7) + std::pow(25.0, 7))));
    double a1 = (1 + G) * x.a, a2 = (1 + G) * y.a;
    double C1p = std::hypot(a1, x.b), C2p = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        // Grey has no hue, so 0 stands in; the product checks below keep it from counting as a
        // real angle.
        if (a == 0 && b == 0) return 0.0;
        double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
    double dL = y.L - x.L, dC = C2p - C1p, dh = 0;
    // Takes the short way round the hue circle: from 350 to 10 the raw difference is -340 and
    // becomes 20. With a grey on either side it stays 0.
    if (C1p * C2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(C1p * C2p) * std::sin(Rad(dh / 2));
    // If one colour is grey its hue is 0, so the plain sum is already the other colour's hue and
    // must not be halved.
    double Lb = (x.L + y.L) / 2, Cbp = (C1p + C2p) / 2, hb = h1 + h2;
    if (C1p * C2p != 0) {
        // Hues 340 and 10 lie more than 180 apart and add up to 350, so their mean is (350 + 360)
        // / 2 = 355, not 175 on the far side.
        if (std::abs(h1 - h2) <= 180) hb = (h1 + h2) / 2;
        else hb = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double T = 1 - 0.17 * std::cos(Rad(hb - 30)) + 0.24 * std::cos(Rad(2 * hb)) + 0.32 * std::cos(Rad(3 * hb + 6)) -
               0.20 * std::cos(Rad(4 * hb - 63));
    double dTheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    double RC = 2 * std::sqrt(std::pow(Cbp, 7) / (std::pow(Cbp, 7) + std::pow(25.0, 7)));
    double SL = 1 + 0.015 * std::pow(Lb - 50, 2) / std::sqrt(20 + std::pow(Lb - 50, 2));
    double SC = 1 + 0.045 * Cbp, SH = 1 + 0.015 * Cbp * T, RT = -std::sin(Rad(2 * dTheta)) * RC;
    return std::sqrt(std::pow(dL / SL, 2) + std::pow(dC / SC, 2) + std::pow(dH / SH, 2) + RT * (dC / SC) * (dH / SH));
}

// The start value is larger than a real difference, so the first pair compared replaces it. Fewer
// than two colours leave 1e9 and an empty pair.
struct Closest {
    double deltaE = 1e9;
    std::string pair;
};

Closest ClosestPair(const std::vector<std::pair<std::string, engine::Color>>& colours, const Mat& vision) {
    Closest out;
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            double d = DeltaE2000(Seen(colours[i].second, vision), Seen(colours[j].second, vision));
            if (d < out.deltaE) out = {d, colours[i].first + " / " + colours[j].first};
        }
    return out;
}

// Uses EXPECT because a gtest ASSERT cannot return from a function with a result; a bad text fails
// the test, but the colour is still returned.
engine::Color Hex(const char* text) {
    engine::Color c;
    EXPECT_TRUE(engine::Color::FromHex(text, c)) << text;
    return c;
}

TEST(PaletteVision, DeltaE2000MatchesPublishedPairs) {
    // Sharma, Wu and Dalal's test data.
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // Grey against a colour takes the branch without a hue difference.
    EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    // Hue 0 against one near 325 makes the difference wrap past 360.
    EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(DeltaE2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644, 1e-4);
    EXPECT_NEAR(DeltaE2000({2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
}

TEST(PaletteVision, SimulationRatesTheOkabeItoSetAsPublishedComparisonsDo) {
    std::vector<std::pair<std::string, engine::Color>> okabeIto;
    for (const char* hex : {"#E69F00", "#56B4E9", "#009E73", "#F0E442", "#0072B2", "#D55E00", "#CC79A7"})
        okabeIto.emplace_back(hex, Hex(hex));
    // Runs the whole chain of parsing, simulation and distance on a known set, so a wrong matrix
    // or conversion shows here rather than in the palette test.
    EXPECT_NEAR(ClosestPair(okabeIto, NORMAL).deltaE, 21.7, 0.3);
    double worst = std::min({ClosestPair(okabeIto, PROTANOPIA).deltaE, ClosestPair(okabeIto, DEUTERANOPIA).deltaE,
                             ClosestPair(okabeIto, TRITANOPIA).deltaE});
    EXPECT_NEAR(worst, 10.9, 0.3);
}

TEST(PaletteVision, ShippedColoursStayApartForEveryKindOfVision) {
    engine::ContentLoader loader(std::filesystem::path(RINGSHOT_SOURCE_DIR) / "content");
    auto content = GameContent::Load(loader);
    ASSERT_TRUE(content);
    const auto& palette = content->m_GameSettings.m_ShieldTypes;
    // Without this an empty palette would pass, since the loops below would find nothing to
    // compare.
    ASSERT_GE(palette.size(), 7u);

    std::vector<std::pair<std::string, engine::Color>> colours;
    std::set<std::pair<engine::ShapeKind, int>> shapes;
    for (const auto& type : palette) {
        colours.emplace_back(type.m_Name, type.color);
        // Sides count only for polygons and stars, so a triangle and a square differ, while two
        // icons of another kind clash whatever their sides field holds.
        int sides = (type.icon.kind == engine::ShapeKind::Polygon || type.icon.kind == engine::ShapeKind::Star) ? type.icon.sides : 0;
        EXPECT_TRUE(shapes.insert({type.icon.kind, sides}).second) << type.m_Name << " shares its icon shape";
    }
    // The block look is told apart by colour as well as by its own shapes.
    auto withBlock = colours;
    withBlock.emplace_back("block", content->m_SlotInfo.m_BlockType.color);

    struct Vision {
        const char* name;
        const Mat* matrix;
        double minimum;
    };
    // The minimums lie just under what the Okabe-Ito set reaches above: 21.7 in normal vision and
    // 10.9 in its worst simulation.
    for (const Vision& v : {Vision{"normal", &NORMAL, 20}, Vision{"protanopia", &PROTANOPIA, 10},
                            Vision{"deuteranopia", &DEUTERANOPIA, 10}, Vision{"tritanopia", &TRITANOPIA, 10}}) {
        Closest closest = ClosestPair(withBlock, *v.matrix);
        EXPECT_GE(closest.deltaE, v.minimum) << v.name << ": " << closest.pair;
    }
}

}  // namespace
