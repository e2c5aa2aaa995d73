// The library of PhoneNumberModule: libphonenumber's matcher over a text.
#include "platform/linux/PhoneNumberModule.h"

#include <phonenumbers/phonenumbermatch.h>
#include <phonenumbers/phonenumbermatcher.h>
#include <phonenumbers/phonenumberutil.h>

#include <limits>

// C linkage gives the function a plain exported name. Finds are appended to the list without
// clearing it. True with nothing added means the text held no number, while false means the search
// could not run.
extern "C" Q_DECL_EXPORT bool vq_find_phone_numbers(const QString& text, const QByteArray& region,
                                                    QList<std::pair<qsizetype, qsizetype>>* found)
{
    // A C name carries no parameter types, so this check stops the build when the signature and
    // the type Find drift apart.
    static_assert(std::is_same_v<decltype(&vq_find_phone_numbers), vq::PhoneNumberModule::Find>);
    using namespace i18n::phonenumbers;
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    if (!util || !found)
        return false;
    // The matcher counts in bytes of UTF-8; the finds are mapped back to UTF-16.
    const QByteArray utf8 = text.toUtf8();
    // POSSIBLE is the loosest leniency, and the highest try limit keeps long texts from ending the
    // search early.
    PhoneNumberMatcher matcher(*util, utf8.toStdString(), region.toStdString(), PhoneNumberMatcher::POSSIBLE,
                               std::numeric_limits<int>::max());
    PhoneNumberMatch match;
    while (matcher.HasNext() && matcher.Next(&match)) {
        if (match.start() < 0 || match.end() > utf8.size())
            continue;
        // In "é 555...", the number starts at byte 3, but "é " is two UTF-16 units, so start is 2.
        const qsizetype start = QString::fromUtf8(utf8.constData(), match.start()).size();
        const qsizetype length = QString::fromUtf8(utf8.constData() + match.start(), match.length()).size();
        found->append({start, length});
    }
    return true;
}
