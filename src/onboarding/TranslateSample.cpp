/*
 * Turns a constant table of UTF-8 literals into sample texts and finds the one for a language
 * code. The rows are converted once, on first use, and then indexed by code in a hash that is also
 * built once; neither changes afterwards. A lookup first reduces the caller's code to the form the
 * table uses, then searches the hash. The English sentences around the foreign phrases are put
 * together during the conversion, so the table holds only the phrases.
 */
#include "onboarding/TranslateSample.h"

#include <QHash>

namespace vq {

namespace {

// Holds plain pointers to literals, filled by position in the table: a new field must be added at
// the same place in each row, or later texts shift into the wrong fields.
struct Row {
    // Must be in the form rowCode() returns, lowercase with a hyphen for the two Chinese rows and
    // the bare language part otherwise, or no lookup finds the row.
    const char* code;
    // Both places must be filled: build() reads entries 0 and 1 of the converted list, and a null
    // would make that list too short.
    const char* mixedPieces[2];
    const char* emailPieces[2];
    const char* late;
    const char* changeMind;
    // In each row this is an exact piece of changeMind, punctuation included, and begins with the
    // first cue. Keep the three in step when editing a sentence.
    const char* cueSpan;
    // Not always spelled as in changeMind: the Russian row has "среда" here and "среду" in the
    // sentence, so a plain text search for this word can fail.
    const char* kept;
    const char* dropped;
    const char* cues[3]; // unused places stay null
    const char* fillers[3];
    const char* greeting;
};

// clang-format off
const Row kRows[] = {
    {"zh-cn", {"季度报告", "把幻灯片发出去"}, {"预算数字", "发给客户"}, "我要迟到了",
     "会议改到周二了，不对，周三。", "不对，周三", "周三", "周二", {"不对", "我是说"}, {"嗯", "呃", "额"}, "你好"},
    {"zh-tw", {"季度報告", "把簡報寄出去"}, {"預算數字", "寄給客戶"}, "我要遲到了",
     "會議改到週二了，不對，週三。", "不對，週三", "週三", "週二", {"不對", "我是說"}, {"嗯", "呃"}, "你好"},
    {"ja", {"四半期レポート", "スライドを送る"}, {"予算の数字", "クライアントに送る"}, "遅れてる",
     "会議は火曜日、いや、水曜日に変わりました。", "いや、水曜日", "水曜日", "火曜日", {"いや", "じゃなくて", "違った"},
     {"えーと", "えっと", "えー"}, "こんにちは"},
    {"ko", {"분기 보고서", "슬라이드 보내기"}, {"예산 수치", "고객에게 보내기"}, "늦을 것 같아",
     "회의가 화요일로, 아니, 수요일로 바뀌었어요.", "아니, 수요일", "수요일", "화요일", {"아니", "아 참"}, {"음", "으음"},
     "안녕하세요"},
    {"es", {"informe trimestral", "enviar las diapositivas"}, {"cifras del presupuesto", "enviárselas al cliente"},
     "Voy tarde", "La reunión pasó al martes, no, perdón, al miércoles.", "no, perdón, al miércoles", "miércoles",
     "martes", {"no, perdón", "perdón", "digo"}, {"eh", "em", "mmm"}, "Hola"},
    {"fr", {"rapport trimestriel", "envoyer les diapos"}, {"chiffres du budget", "les envoyer au client"},
     "Je suis en retard", "La réunion est déplacée à mardi, non pardon, à mercredi.", "non pardon, à mercredi",
     "mercredi", "mardi", {"non pardon", "pardon", "enfin"}, {"euh", "heu"}, "Bonjour"},
    {"de", {"Quartalsbericht", "die Folien schicken"}, {"Budgetzahlen", "sie an den Kunden schicke"},
     "Ich bin spät dran", "Das Meeting ist auf Dienstag verschoben, nein warte, auf Mittwoch.",
     "nein warte, auf Mittwoch", "Mittwoch", "Dienstag", {"nein warte", "ich meine"}, {"äh", "ähm", "öhm"}, "Hallo"},
    {"pt", {"relatório trimestral", "mandar os slides"}, {"números do orçamento", "mandar para o cliente"},
     "Estou atrasado", "A reunião mudou para terça, não, espera, para quarta.", "não, espera, para quarta", "quarta",
     "terça", {"não, espera", "quer dizer"}, {"hã", "ahn", "hum"}, "Olá"},
    {"it", {"report trimestrale", "mandare le slide"}, {"cifre del budget", "mandarle al cliente"},
     "Sono in ritardo", "La riunione è spostata a martedì, no aspetta, a mercoledì.", "no aspetta, a mercoledì",
     "mercoledì", "martedì", {"no aspetta", "cioè"}, {"ehm", "mmh"}, "Ciao"},
    {"hi", {"तिमाही रिपोर्ट", "स्लाइड्स भेजना"}, {"बजट के आंकड़े", "क्लाइंट को भेजूँ"}, "मुझे देर हो रही है",
     "मीटिंग मंगलवार को हो गई है, नहीं रुको, बुधवार को।", "नहीं रुको, बुधवार", "बुधवार", "मंगलवार",
     {"नहीं रुको", "मतलब"}, {"हम्म", "अं"}, "नमस्ते"},
    {"ar", {"التقرير الربعي", "أرسل الشرائح"}, {"أرقام الميزانية", "أرسلها إلى العميل"}, "سأتأخر",
     "نُقل الاجتماع إلى الثلاثاء، لا لحظة، إلى الأربعاء.", "لا لحظة، إلى الأربعاء", "الأربعاء", "الثلاثاء",
     {"لا لحظة", "أقصد"}, {"اممم", "آآ"}, "مرحبًا"},
    {"ru", {"квартальный отчёт", "отправить слайды"}, {"цифры бюджета", "отправлю их клиенту"}, "Я опаздываю",
     "Встречу перенесли на вторник, нет, подожди, на среду.", "нет, подожди, на среду", "среда", "вторник",
     {"нет, подожди", "то есть"}, {"эээ", "ммм"}, "Привет"},
    {"vi", {"báo cáo quý", "gửi slide"}, {"số liệu ngân sách", "gửi cho khách hàng"}, "Mình bị trễ",
     "Cuộc họp dời sang thứ Ba, à không, thứ Tư.", "à không, thứ Tư", "thứ Tư", "thứ Ba", {"à không", "ý là"},
     {"ờ", "ừm"}, "Xin chào"},
    {"tr", {"çeyrek raporu", "slaytları göndermek"}, {"bütçe rakamlarını", "müşteriye göndermeden"},
     "Geç kalıyorum", "Toplantı salıya alındı, yok pardon, çarşambaya.", "yok pardon, çarşambaya", "çarşamba", "salı",
     {"yok pardon", "yani"}, {"ııı", "eee"}, "Merhaba"},
    {"id", {"laporan kuartalan", "kirim slide"}, {"angka anggaran", "kirim ke klien"}, "Aku telat",
     "Rapatnya pindah ke hari Selasa, eh bukan, hari Rabu.", "eh bukan, hari Rabu", "Rabu", "Selasa",
     {"eh bukan", "maksudnya"}, {"emm", "eee"}, "Halo"},
};
// clang-format on

QStringList texts(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items) {
        // Null places are skipped rather than turned into empty entries, so a row with two fillers
        // gives a list of two.
        if (item)
            out << QString::fromUtf8(item);
    }
    return out;
}

// Converts one row. The `reviewed` flag has no column in the table and keeps its default of false.
TranslateSample build(const Row& row)
{
    TranslateSample s;
    s.code = QString::fromLatin1(row.code);
    s.mixedPieces = texts({row.mixedPieces[0], row.mixedPieces[1]});
    s.mixed = QStringLiteral("Sure, I can join at three, I just need to finish the ") + s.mixedPieces[0] +
        QStringLiteral(" and ") + s.mixedPieces[1] + QStringLiteral(" first.");
    s.emailPieces = texts({row.emailPieces[0], row.emailPieces[1]});
    s.email = QStringLiteral("Hi ") + TranslateSample::colleague() +
        QStringLiteral(", here are the slides for Thursday. Could you check the ") + s.emailPieces[0] +
        QStringLiteral(" before I ") + s.emailPieces[1] + QStringLiteral("? Thanks!");
    s.late = QString::fromUtf8(row.late);
    s.changeMind = QString::fromUtf8(row.changeMind);
    s.cues = texts({row.cues[0], row.cues[1], row.cues[2]});
    s.cueSpan = QString::fromUtf8(row.cueSpan);
    s.kept = QString::fromUtf8(row.kept);
    s.dropped = QString::fromUtf8(row.dropped);
    s.fillers = texts({row.fillers[0], row.fillers[1], row.fillers[2]});
    s.greeting = QString::fromUtf8(row.greeting);
    return s;
}

const QHash<QString, TranslateSample>& table()
{
    static const QHash<QString, TranslateSample> byCode = [] {
        QHash<QString, TranslateSample> out;
        // Inserting replaces an earlier entry with the same code, so codes must stay unique or the
        // later row would hide the earlier one.
        for (const TranslateSample& sample : TranslateSample::rows())
            out.insert(sample.code, sample);
        return out;
    }();
    return byCode;
}

// The row a language code reads as: traditional or simplified Chinese, else the language part.
QString rowCode(const QString& code)
{
    // Case and separator are evened out first, so "zh_Hant_TW" becomes "zh-hant-tw" and matches
    // the "zh-hant" prefix below.
    const QString c = code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    // Chinese is settled before the general rule, which would cut the code down to "zh", a code no
    // row has. A bare "zh" or "zh-Hans" reads as simplified.
    if (c.startsWith(QLatin1String("zh"))) {
        for (const char* traditional : {"zh-tw", "zh-hk", "zh-mo", "zh-hant"}) {
            if (c.startsWith(QLatin1String(traditional)))
                return QStringLiteral("zh-tw");
        }
        return QStringLiteral("zh-cn");
    }
    // Drops region and script: "pt-BR" gives "pt". A code without a hyphen is kept whole, so a
    // three-letter code such as "por" finds no row.
    return c.section(QLatin1Char('-'), 0, 0);
}

} // namespace

QString TranslateSample::colleague() { return QStringLiteral("Ilvane"); }

// The list is built on the first call and shared by reference from then on, in the order of the
// table.
const QList<TranslateSample>& TranslateSample::rows()
{
    static const QList<TranslateSample> all = [] {
        QList<TranslateSample> out;
        for (const Row& row : kRows)
            out << build(row);
        return out;
    }();
    return all;
}

std::optional<TranslateSample> TranslateSample::sample(const std::optional<QString>& code)
{
    if (!code)
        return std::nullopt;
    // The iterator may be compared with the end taken from a second call because table() returns
    // the same hash each time.
    const auto found = table().constFind(rowCode(*code));
    if (found == table().cend())
        return std::nullopt;
    return *found;
}

} // namespace vq
