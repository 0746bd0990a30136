#pragma once

/// The shape of a movement: maps the fraction of time gone to the fraction of the way gone.
struct Easing {
    enum Curve { Linear, Power, Sine, Exponential, Circle, Back, Elastic, Bounce };
    enum Side { In, Out, InOut };

    Curve curve = Linear;
    Side side = In;
    /// The exponent of `Power`, the period of `Elastic`.
    double parameter = 0;

    double operator()(double fraction) const;
};

namespace ease {
constexpr Easing in(double rate) {
    return {Easing::Power, Easing::In, rate};
}
/// The fraction to the power of 1 / rate: the inverse of `in`, and steeper at the start than `quadOut`.
constexpr Easing out(double rate) {
    return {Easing::Power, Easing::In, 1 / rate};
}
constexpr Easing inOut(double rate) {
    return {Easing::Power, Easing::InOut, rate};
}
constexpr Easing elasticIn(double period = 0.3) {
    return {Easing::Elastic, Easing::In, period};
}
constexpr Easing elasticOut(double period = 0.3) {
    return {Easing::Elastic, Easing::Out, period};
}
constexpr Easing elasticInOut(double period = 0.3) {
    return {Easing::Elastic, Easing::InOut, period};
}

inline constexpr Easing linear{};
inline constexpr Easing quadIn = in(2), quadOut{Easing::Power, Easing::Out, 2}, quadInOut = inOut(2);
inline constexpr Easing cubicIn = in(3), cubicOut{Easing::Power, Easing::Out, 3}, cubicInOut = inOut(3);
inline constexpr Easing quartIn = in(4), quartOut{Easing::Power, Easing::Out, 4}, quartInOut = inOut(4);
inline constexpr Easing quintIn = in(5), quintOut{Easing::Power, Easing::Out, 5}, quintInOut = inOut(5);
inline constexpr Easing sineIn{Easing::Sine}, sineOut{Easing::Sine, Easing::Out},
    sineInOut{Easing::Sine, Easing::InOut};
inline constexpr Easing expoIn{Easing::Exponential}, expoOut{Easing::Exponential, Easing::Out},
    expoInOut{Easing::Exponential, Easing::InOut};
inline constexpr Easing circleIn{Easing::Circle}, circleOut{Easing::Circle, Easing::Out},
    circleInOut{Easing::Circle, Easing::InOut};
inline constexpr Easing backIn{Easing::Back}, backOut{Easing::Back, Easing::Out},
    backInOut{Easing::Back, Easing::InOut};
inline constexpr Easing bounceIn{Easing::Bounce}, bounceOut{Easing::Bounce, Easing::Out},
    bounceInOut{Easing::Bounce, Easing::InOut};
}  // namespace ease
