/*
 * Holds a table of 26 rune entries that is fixed at compile time, and hands the entries out by
 * index. Each entry has four strings: the rune's name, a paragraph on its meaning, a
 * comma-separated list of keywords and a comma-separated list of other names for the rune. Slots 1
 * to 25 run in alphabetical order of name, from Algiz to Wunjo, so an index always picks the same
 * rune. Slot 4, Blank, has a name but its other three strings are empty. The table has static
 * storage, so every reference that at() returns stays valid for the whole run.
 */
#include "rune/RuneCatalogue.h"

namespace {
// Slot 0 stays empty so a rune index can be used directly as the slot number.
constexpr RuneEntry catalogue[26] = {
    {"", "", "", ""},
    {"Algiz",
     "This rune means 'defense' and 'protection', and its shape recalls the elk's antlers "
     "or a person raising both arms to the sky. It stands for a shield around you and your "
     "loved ones, a safe place where you can rest and gather strength. Trust your "
     "instincts now; a higher power watches over your path.",
     "Spirit, Protection, Sanctuary, Refuge, Power, Divinity", "Algis, Elhaz, Eolh, Elgr"},
    {"Ansuz",
     "This rune means 'god' or 'deity'. It is linked to Odin, the father of the gods, who "
     "gave the runes to mankind, and so it speaks of wisdom, the spoken word and messages "
     "of every kind. When it appears, listen closely to advice from others and pay "
     "attention to signs, dreams and chance remarks. Exams, interviews and frank talks are "
     "favoured, and a wise elder may come forward to guide you on your way.",
     "Rebirth, Knowledge, Communication, Justice", "Os, Ass, Ansur"},
    {"Berkano",
     "This is the 'birch'rune. The birch is the first tree to turn green after winter, so "
     "this rune speaks of new life, the mother, the home and gentle care. It brings "
     "renewal to family matters and protects what is young and tender. Let plans grow "
     "quietly; they will bloom in time.",
     "Nurturing, Rebirth, Growth, Transition, Spirit, Concealment, Protection, Ancestry",
     "Berkana, Bercna, Bjarkan, Beroc"},
    {"Blank", "", "", ""},
    {"Dagaz",
     "This is the 'day' rune. It marks the moment of dawn, when night gives way to light, "
     "and it tells of a breakthrough after a long wait. Opposites meet and find balance, "
     "and what was hidden becomes clear. Expect a sudden awakening, a brighter outlook and "
     "sound health. It is a fine time to begin again with hope and a clear mind.",
     "Light, Enlightenment, Polarity, Awakening, Intuition, Well being", "Daaz, Dagr, Daeg, Dagur"},
    {"Ehwas",
     "This is the 'horse' rune. It stands for the bond of trust between horse and rider, "
     "for steady progress and for travel. Partnerships thrive when both sides work as one. "
     "A change of home or work may come, and it will be for the better.",
     "Duality, Movement, Partnership, Interaction, Harmony", "Eys, Ehol, Ior, Eoh, Eykur, Eh, Eol"},
    {"Eihwas",
     "This is the 'yew' rune, the wood used in rune craft and making bows. The yew is "
     "evergreen and lives for many centuries, so it links life and death, endings and new "
     "growth. It gives endurance and a sturdy defence against hardship. Dreams may carry "
     "true messages now; keep your aims high and stay patient, for a long road leads to a "
     "worthy goal.",
     "Communication, Death, Regeneration, Knowledge, Dreaming", "Ezck, Yr, Eo"},
    {"Fehu",
     "The meaning of the rune is 'cattle' or the main livelihood of the tribe. In old days "
     "cattle were the measure of a family's wealth, so this rune speaks of money, "
     "possessions and the reward that comes from honest work. It promises success in "
     "business, a rise in income and the means to share good fortune with others. Good "
     "time to invest in buying and selling."
     "It also increases intuitive abilities, increases the depth of knowledge and brings "
     "more focus into your life."
     "This rune may be linked to Frey or Freya thus making it a strong omen for fertility. "
     "This rune should never be taken lightly.",
     "Wealth, Mobility, Fulfillment, Intuition", "Faihu, Foeh, Fe"},
    {"Gebo",
     "This is the rune of 'exchange'. Its shape is a cross, the mark of two lives or two "
     "forces joined, and it speaks of gifts given and received, of love, of friendship and "
     "generous partners. A gift calls for a gift in return, so keep your dealings fair and "
     "balanced. Marriage, contracts and new alliances are favoured. Give freely of your "
     "time and your talents, and you will find that kindness comes back to you in full "
     "measure.",
     "Gift, Exchange, Interaction, Balance", "Geuua, Gipt, Giof, Geofu, Gjof"},
    {"Hagalaz",
     "This rune means 'hail' with respect to hailstones. Hail falls suddenly from a clear "
     "sky and can damage crops, yet it melts into water that feeds the earth. So this rune "
     "tells of disruption that cannot be avoided, events beyond your control that shake up "
     "your plans. Do not fear it: the storm clears away what is no longer needed and makes "
     "room for something better. Stay calm, bend with the wind, and you will come through "
     "the trial stronger and wiser.",
     "Transformation, Change, Evolution, Protection", "Haal, Hagall, Hagl"},
    {"Ingwaz",
     "This is the 'fertility' rune. It is named after Ing, a god of the earth and of "
     "peace, and it shows the seed resting in the ground before it sprouts. It speaks of "
     "stored energy, of a time of rest before a fresh start, and of the completion of one "
     "stage of life. Family, home and harmony are blessed. Finish what you have begun, and "
     "new growth will surely follow.",
     "Energy, Gestation, Integration, Male Fertility, Protection", "Enguz, Ing, Ingvarr"},
    {"Isa",
     "This is the 'ice' rune. Ice freezes the river and holds everything still, so this "
     "rune asks you to pause. Plans may be delayed and feelings may seem cold, but this is "
     "a time to wait, to look within and to gather your strength. Do not force matters "
     "now, for pushing will only cause cracks. Like a frozen lake in deep winter, "
     "stillness on the surface hides life below, and when the spring thaw comes you will "
     "move forward with a clear purpose.",
     "Constraint, Massive Force, Gradual Integration, Delay", "Icz, Iss, Is"},
    {"Jera",
     "This rune means the 'harvest'. It is the rune of the year turning through its "
     "seasons, and it promises that the seeds you have sown will bear fruit in good time. "
     "Rewards come to those who work patiently and follow the natural order of things. "
     "Legal matters go well, and a long cycle now comes to a happy completion.",
     "Cycles, Right Action, Completion, Fertility, Natural Law", "Gaar, Ar, Ger, Jara"},
    {"Kenaz",
     "This is the 'fire' rune. It stands for the flame of knowledge and craft, for "
     "creative power, for a warm hearth and for the torch that brings illumination in the "
     "darkness."
     "Also signifies improvement in relationships and increased fertility. Old worries now "
     "fade, a clear vision guides your work, and new ideas take shape; better times are "
     "coming",
     "Knowledge, Fire, Guiding Light, Fertility", "Kusma, Cen, Kaun, Kaunaz"},
    {"Laguz",
     "This is the rune of 'intuitive knowledge' or 'water'. Water flows around every "
     "obstacle and finds its way to the sea, and it also holds the deep tides of feeling. "
     "This rune asks you to trust your inner voice, your dreams and your sense of what is "
     "right. It is linked with the moon, with the feminine and with the power of healing. "
     "Go with the flow of events rather than struggling against it, and allow your "
     "feelings and your imagination to guide you.",
     "Fluidity, Life Force, Birth", "Laaz, Logr, Lagu, Logur, Laukr"},
    {"Mannaz",
     "This is the 'man' rune, as an individual or as a race. It speaks of the self, of our "
     "common humanity and of the bonds that link us to family, friends and all those who "
     "came before. Look honestly at yourself, be modest and accept help. Working with "
     "others brings reward, and good advice comes from a friend.",
     "Godhood, Humanity, Ancestors", "Manna, Madr, Mann, Madur"},
    {"Nauthiz",
     "This is the 'need' rune. It speaks of hardship and of the friction that makes fire, "
     "teaching patience and endurance. What you lack now shows you what truly matters. "
     "Face your needs calmly, accept help and offer it freely, and you will find that love "
     "and strength grow from trials.",
     "Need, Help, Resistance, Love", "Noicz, Naud, Naudr, Nied"},
    {"Othala",
     "This is the 'inheritance' rune. It stands for the family home, the land of the "
     "ancestors and all that is passed down from one generation to the next. Property, "
     "lasting wealth and security are favoured, and family ties grow stronger. Value your "
     "roots and your traditions, as they give you firm ground to stand on.",
     "Ancestry, Prosperity, Inheritance, Family", "Utal, Odal, Otael"},
    {"Perthro",
     "This means a sudden dash of luck. Perthro is the dice cup, the vessel from which "
     "fate is cast, and it holds secrets that are not yet ready to be revealed. It speaks "
     "of chance, hidden knowledge and the mystery of birth. Surprises, gifts and "
     "unexpected gains may come your way. Trust in the flow of fate and keep your sense of "
     "humour, for life has many wonders in store.",
     "Birth, Wisdom, Kinship, Manifestation, Chance, Luck", "Pertra, Peordh"},
    {"Raidho",
     "This rune represents the 'wheel of life'. It is the rune of the journey, both the "
     "road you walk in the world and the path of the soul through life. It brings safe "
     "travel, good news and movement in the right direction. It also speaks of rhythm and "
     "right order, of doing things at the proper time. Plan your course carefully, stay "
     "true to your principles and you will surely reach your goal. A trip or a visit may "
     "soon bring welcome change.",
     "Rhythm, Movement, Travel, Spiritual", "Raidha, Rad, Raid"},
    {"Sowilo",
     "This is the 'sun' rune which indicates victory. The sun gives light, warmth and "
     "life, and this rune brings success, good health and the energy to reach your goals. "
     "Your path is lit and your hard work is rewarded. Be confident, for the power of the "
     "sun is on your side.",
     "Partnership, Journey, Power, Transformation, Understanding",
     "Sugil, Sol, Sigel, Sulu, Sil, Sulhil, Sigo"},
    {"Thurisaz",
     "This is also known as the troll or 'thorn' rune. It is linked to Thor, the thunder "
     "god, whose hammer guarded the world of men against the giants. The thorn protects "
     "the rose, and this rune, too, is a force of defence, a barrier that keeps harm away. "
     "Its power is raw and can cut either way, so it asks you to act with thought before "
     "you strike. When it appears, a decision is needed and you should not rush into it. "
     "Look carefully at what stands in your way; sometimes the obstacle itself teaches you "
     "what to do. Conflicts can be resolved by firm will and clear action, and a sudden "
     "change may clear the way forward. Use your strength wisely and always for good.",
     "Protection, Action, Destruction, Willpower", "Thuith, Thorn, Thurs"},
    {"Tiwas",
     "This is the rune of the 'warrior'. It is named after Tyr, the god of law and honour, "
     "who gave his hand so that the great wolf could be bound. It speaks of courage, "
     "justice and loyalty, and of the will to give of oneself for a greater good. Contests "
     "and legal matters go in your favour. Stay true to your ideals and your word.",
     "Justice, Order, Victory, Support, Self-sacrifice, Faith, Loyalty", "Tys, Tyr, Tir, Tiw, Ty"},
    {"Uruz",
     "The rune represents 'aurochs' or wild bison like animals. The aurochs was a mighty "
     "wild ox, and this rune gives physical strength, good health, courage and the raw "
     "energy to face hard tasks. It brings new vitality and drive after a spell of "
     "weakness. It also heals physical and mental illnesses."
     "This is the rune of inner strength, harmony and peace. It tells you that a door is "
     "opening and that you have the power to step through it. Be bold, take up new "
     "challenges and make new beginnings.",
     "Beginnings, Spirituality, Opportunity, Harmony", "Uraz, Uros, Ur"},
    {"Wunjo",
     "This rune is referred to as the 'wish card' and is the happiness rune. It brings "
     "joy, comfort and a sense of harmony with the people around you. Hard times are "
     "ending and your wishes may soon come true. Friendship and shared pleasures bring "
     "light to your days. Enjoy the good things in life and share them with others.",
     "Joy, Pleasure, Hope, Fellowship", "Uuinne, Vend, Wynn, Vin"},
};
} // namespace

// Never fails and never copies: an index in range reads its own slot, and any other index reads
// the unused slot 0. A stray index therefore yields a harmless entry instead of a read past the
// table.
const RuneEntry& RuneCatalogue::at(int index)
{
    // Both ends are checked because the index is a plain int. at(-1) and at(Last + 1) both fall
    // back to slot 0, and at(0) reaches the same slot by the ordinary path below.
    if (index < 0 || index > Last)
        return catalogue[0];
    // No offset is needed, because slot numbers equal rune indices. Within range, at(1) gives
    // Algiz, at(4) gives Blank with its three empty texts, and at(9) gives Gebo.
    return catalogue[index];
}
