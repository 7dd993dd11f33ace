#!/usr/bin/env bash
# Usage: no_long_double_calls.sh NM OBJECT...
# Fails, listing them, when the objects call a C library function on long double (sqrtl, lrintl,
# strtold, ...) or a C++ library function with a long double parameter.
set -euo pipefail
nm=$1
shift
mathematics='acos|acosh|asin|asinh|atan|atan2|atanh|cbrt|ceil|copysign|cos|cosh|erf|erfc|exp|exp2|expm1|fabs|fdim|floor|fma|fmax|fmin|fmod|frexp|hypot|ilogb|ldexp|lgamma|llrint|llround|log|log10|log1p|log2|logb|lrint|lround|modf|nan|nearbyint|nextafter|nexttoward|pow|remainder|remquo|rint|round|scalbln|scalbn|sin|sinh|sqrt|tan|tanh|tgamma|trunc'
undefined=$("$nm" -u "$@" | awk 'NF { print $NF }' | sort -u)
calls=$(grep -E "^(__)?(${mathematics})l(_finite)?$|^(strtold|__strtold_internal|printf_l)$" <<<"$undefined" || true)
calls+=$(c++filt <<<"$undefined" | grep -F 'long double' || true)
if [[ -n $calls ]]; then
  echo "calls on long double:"
  echo "$calls"
  exit 1
fi
echo "no call on long double in $# objects"
