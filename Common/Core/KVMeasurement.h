#pragma once
// A length as layout dialogs show and read it: kept in inches, parsed from and formatted in
// inches, centimetres, millimetres or points. Numbers are read and written in the "C" form
// (a point as the decimal separator) whatever the process locale.

#include <cstdint>
#include <string>

class KVMeasurement {
public:
    enum Unit : std::int32_t { kInches = 0, kCentimeters = 1, kMillimeters = 2, kPoints = 3 };

    KVMeasurement() = default;
    // A valid length of `value` in `unit` (any other unit: inches). The unit field stays inches.
    KVMeasurement(std::int32_t unit, double value);

    // Reads a number and an optional unit suffix ("cm", "mm", "in", "inch", "inches", a double
    // quote, "pt", "pt.", "pts", any case) from the first 15 characters of `text`; without a
    // suffix the number is in `defaultUnit`. Stores and returns the length in inches and the
    // unit recognised; on failure the length is 0 and IsValid is false.
    double Parse(const std::string& text, std::int32_t defaultUnit);
    // The length in `unit`: "72 pt", "25 mm", "2.5 cm", "1.000\"" for one inch.
    std::string Format(std::int32_t unit) const;

    double GetInches() const { return mInches; }
    double GetPoints() const { return mInches * 72.0; }
    double GetCentimeters() const { return mInches * 2.54; }
    double GetMillimeters() const { return mInches * 25.4; }
    void SetInches(double inches) { mInches = inches; }
    void SetPoints(double points) { mInches = points / 72.0; }
    void SetCentimeters(double cm) { mInches = cm / 2.54; }
    void SetMillimeters(double mm) { mInches = mm / 25.4; }

    std::int32_t GetUnit() const { return mUnit; }
    void SetUnit(std::int32_t unit) { mUnit = unit; }
    bool IsValid() const { return mValid; }

    KVMeasurement& operator+=(const KVMeasurement& other) {
        mInches += other.mInches;
        return *this;
    }
    KVMeasurement& operator-=(const KVMeasurement& other) {
        mInches -= other.mInches;
        return *this;
    }
    KVMeasurement operator-() const {
        KVMeasurement result(*this);
        result.mInches = -mInches;
        return result;
    }

private:
    double mInches = 0.0;
    std::int32_t mUnit = kInches;
    bool mValid = true;
};
