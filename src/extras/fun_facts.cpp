/*
 * Keeps a fixed table of trivia as UTF-8 texts, turns it into a string list on the first call to
 * funFacts and hands out entries at random. The list is built once and never changes, so any index
 * drawn from its size stays valid for every later call.
 */
#include "extras/fun_facts.h"

namespace {

// The list's size comes from this array through std::size, so entries can be added or removed with
// no count to update elsewhere.
constexpr const char* funFactTexts[] = {
    // Video games, consoles and the companies behind them.
    "Rhydon was the very first Pokémon ever created, which is why statues of it appear so frequently in the early games.",
    "Mario was first called Jumpman in the 1981 arcade game Donkey Kong, and he worked as a carpenter rather than a plumber.",
    "The Legend of Zelda was one of the first console games with a battery inside the cartridge, so players could save their progress.",
    "Pac-Man was first named Puck Man in Japan, after \"paku paku\", a Japanese phrase for opening and closing the mouth while eating.",
    "Sonic the Hedgehog's blue colour was chosen to match the blue of Sega's company logo.",
    "The PlayStation began as a CD-ROM add-on that Sony was developing for Nintendo's Super NES before the partnership fell apart.",
    "Tetris came bundled with the original Game Boy in North America, which helped the handheld sell in huge numbers.",
    "E.T. the Extra-Terrestrial for the Atari 2600 sold so poorly that Atari buried unsold cartridges in a New Mexico landfill in 1983.",
    "In 2014, excavators dug up the buried Atari cartridges in Alamogordo, New Mexico, confirming a legend that had lasted three decades.",
    "Minecraft is the best-selling video game of all time, with more than 300 million copies sold across its many platforms.",
    "One of the earliest known Easter eggs in a console game is a hidden credit room in Atari's Adventure for the 2600.",
    "Wii Sports came bundled with the Wii in most regions and sold more than 82 million copies.",
    "Super Mario Bros. sold more than 40 million copies, helped by coming bundled with many NES consoles.",
    "The Nintendo DS family sold more than 154 million units, more than any other handheld console.",
    "Link from The Legend of Zelda is named that way because he was meant to be the link between the player and the game world.",
    "Kirby started out as a placeholder drawing while Kirby's Dream Land was being made, but the simple round shape stuck.",
    "The combos of Street Fighter II began as an unintended quirk of the game's timing, which the developers decided to keep.",
    "The Konami Code, up, up, down, down, left, right, left, right, B, A, first appeared in the Famicom version of Gradius in 1986.",
    "Contra on the NES made the Konami Code famous: entering it at the title screen gave the player 30 lives.",
    "Halo: Combat Evolved began life as a real-time strategy game before it became the first-person shooter that launched the Xbox.",
    "Space Invaders was one of the first arcade games to keep a high score, giving players a reason to come back and try again.",
    "Donkey Kong was Nintendo's first big hit in North America and rescued its struggling American arcade business.",
    "The Sega Dreamcast was the first home console sold with a built-in modem for online play.",
    "The Dreamcast's VMU memory card had its own small screen and buttons, and could play little games on its own.",
    "Sega's Dreamcast, the company's last console, launched in North America on 9/9/99.",
    "Before video games, Nintendo also tried running a taxi company, a chain of love hotels and an instant rice business.",
    "Nintendo originally started as a playing card company in 1889, long before video games existed.",
    "Sega began in 1940 as Standard Games in Honolulu, making coin-operated machines for American military bases.",
    "The name Sega comes from Service Games, a company that supplied coin-operated games to American military bases in Japan.",
    "Atari takes its name from a term in the board game Go that warns an opponent that their stones are about to be captured.",
    "Pong's first test cabinet, in a Californian bar, stopped working because its coin box was overflowing with quarters.",
    "The Magnavox Odyssey, released in 1972, was the first commercial home video game console.",
    "Magnavox Odyssey games came with plastic overlays that players stuck on their TV screens to add colour and scenery.",
    "The Atari 2600 was first sold as the Atari Video Computer System, or VCS, and was renamed in 1982.",
    "Pitfall! for the Atari 2600 was one of the first side-scrolling platform games, and it sold over four million copies.",
    "Activision, founded in 1979, was the first independent company to develop and publish games for a console it did not make.",
    "The NES was designed with a front-loading slot like a VCR so that stores would see it as home entertainment, not another game console.",
    "R.O.B., the Robotic Operating Buddy, was sold with early NES bundles to help convince wary retailers that the system was a toy.",
    "A Game Boy that survived a bombing in the Gulf War still works and has been on display at Nintendo's store in New York.",
    "Nintendo's Virtual Boy showed its 3D graphics only in red and black, and it sold fewer than a million units.",
    "Sega surprised retailers in 1995 by launching the Saturn in the United States months earlier than announced.",
    "The original PlayStation was the first home console to ship more than 100 million units.",
    "The PlayStation 2 could play DVD films, which made it one of the cheaper DVD players on the market when it launched.",
    "Nintendo's GameCube read small 8-centimetre optical discs that held about 1.5 gigabytes each.",
    "The GameCube had a carrying handle built into the back of the console.",
    "The Xbox got its name from DirectX, the Windows graphics technology; early in development it was called the DirectX Box.",
    "Microsoft spent over a billion dollars extending the Xbox 360's warranty after many consoles failed with the \"Red Ring of Death\".",
    "Wii Fit came with a balance board that could weigh its players, and it sold more than 22 million copies.",
    "The Nintendo Switch is both a home console and a handheld: it slides out of its dock and its two controllers detach.",
    "Nintendo Switch game cards are coated with a bitter-tasting substance to discourage children from putting them in their mouths.",
    "Nintendo's first home console was the Color TV-Game 6, released in Japan in 1977.",
    "Nintendo's Game & Watch handhelds introduced the cross-shaped directional pad that most game controllers have used since.",
    "Space Invaders was so popular in Japan that it caused a national shortage of 100-yen coins.",
    "The first Pokémon games had 151 Pokémon; the last of them, Mew, was slipped in secretly near the end of development.",
    "The first Pokémon games needed two Game Boys and a link cable to trade, and some Pokémon evolve only when traded.",
    "Pokémon Yellow let Pikachu follow the player around the world, just like in the animated series.",
    "The North American Super Mario Bros. 2 is a reworked version of a Japanese game called Yume Kōjō: Doki Doki Panic.",
    "The Japanese Super Mario Bros. 2 was thought too hard for Western players and reached them years later as The Lost Levels.",
    "Super Mario Bros. 3 was shown in the 1989 film The Wizard before it went on sale in North America.",
    "Metroid surprised many players by revealing at its end that the armoured hero, Samus Aran, is a woman.",
    "Mega Man is called Rockman in Japan, and his sister is named Roll, a musical pun on rock and roll.",
    "Each of Pac-Man's four ghosts chases the player in its own way, which is why their movements seem to have personalities.",
    "Pac-Man's level 256 cannot be finished: half of the maze fills with garbled symbols because a counter overflows.",
    "Donkey Kong has a kill screen on level 22, where Mario dies after a few seconds because the bonus timer overflows.",
    "Asteroids became Atari's best-selling arcade game, with about 70,000 cabinets sold.",
    "Spacewar!, written in 1962 for a PDP-1 computer, is one of the earliest digital video games.",
    "Tennis for Two, shown at a New York laboratory's open house in 1958, is among the very first video games ever made.",
    "Nintendo's Famicom Disk System let players in Japan rewrite new games onto their disks at store kiosks for a small fee.",
    "The Sega Genesis was called the Mega Drive everywhere except North America.",
    "\"Blast processing\" was an advertising slogan for the Sega Genesis that suggested it was faster than the Super NES.",
    "The uproar over violent games such as Mortal Kombat and Night Trap led to the founding of the ESRB rating board in 1994.",
    "Doom was first released as shareware: its whole first episode could be copied and shared for free.",
    "Wolfenstein 3D, released in 1992, helped make the first-person shooter a genre of its own.",
    "Half-Life told its whole story through play, without cut-scenes that take control away from the player.",
    "Counter-Strike began as a fan-made modification of Half-Life before Valve hired its makers and bought the game.",
    "In 2005, a virtual plague called Corrupted Blood escaped a dungeon in World of Warcraft and spread from player to player.",
    "EVE Online's Bloodbath of B-R5RB in 2014 destroyed in-game ships worth an estimated $300,000 in real money.",
    "SimCity grew out of the map editor of an attack-helicopter game, Raid on Bungeling Bay, after building cities proved more fun.",
    "Grand Theft Auto began as a game called Race'n'Chase, in which the player was first meant to be a police officer.",
    "Lemmings was made by DMA Design, the Scottish studio that later created Grand Theft Auto.",
    "The Legend of Zelda: Breath of the Wild was released on the same day in 2017 for both the Nintendo Switch and the Wii U.",
    "Animal Crossing: New Horizons sold more than 13 million copies in its first six weeks in 2020.",
    "Ocarina of Time introduced Z-targeting, which lets players lock on to an enemy during 3D combat.",
    "In Metal Gear Solid, players beat the mind-reading Psycho Mantis by plugging their controller into the second port.",
    "Sonic the Hedgehog 2 launched worldwide on a Tuesday in November 1992, marketed as \"Sonic 2sday\".",
    "The Wii Remote finds where it is pointing with an infrared camera that watches the lights of the sensor bar.",
    "Microsoft's Kinect sold 8 million units in its first 60 days, a record for the fastest-selling consumer electronics device.",
    "In 2010, the US Air Force built a supercomputer called the Condor Cluster from 1,760 PlayStation 3 consoles.",
    "The Game Boy Camera was listed as the world's smallest digital camera by Guinness World Records in 1998.",
    "Duck Hunt's light gun worked by flashing the screen black with white boxes for an instant and sensing which box it saw.",
    "Polybius, a supposedly sinister 1981 arcade game, is an urban legend: no evidence that the cabinet existed has ever been found.",
    "The Atari Lynx, launched in 1989, was the first handheld game console with a colour LCD screen.",
    "The Sega Game Gear had a backlit colour screen, but it used up its six AA batteries in only a few hours of play.",
    "The PlayStation Portable was the first handheld console to use an optical disc format, the Universal Media Disc.",
    "The Nintendo 3DS shows 3D images without glasses, using a special screen that sends a different picture to each eye.",
    "In Super Mario Bros., the bushes and the clouds are the same drawing in different colours, to save precious memory.",
    "Typing ZELDA as the player's name in the original Legend of Zelda starts the harder Second Quest straight away.",
    "The Nintendo 64DD, a disk drive that sat under the Nintendo 64, was only ever released in Japan.",
    "Nintendo's Super FX chip, built into cartridges such as Star Fox, gave the Super NES extra power to draw 3D polygons.",
    // Geese.
    "Geese are known to be excellent guards: farmers have long kept them because they honk loudly at any stranger.",
    "Geese mate for life; if a goose's partner dies, it will often mourn and may completely refuse to mate again.",
    "A group of geese on the ground is called a gaggle, while a group of geese flying together is called a skein.",
    "Geese fly in a V formation to save energy: each bird rides the rising air from the wingtips of the bird ahead of it.",
    "Migrating geese take turns leading the V formation, because the bird at the front works the hardest.",
    "A male goose is called a gander, a female is called a goose, and their fluffy young are called goslings.",
    "Goslings can walk, swim and find their own food within a day or two of hatching.",
    "Geese were among the first birds to be domesticated; people in ancient Egypt kept them thousands of years ago.",
    "According to legend, the sacred geese of Juno saved Rome in 390 BC by honking when invaders climbed the Capitoline Hill.",
    "Geese have no true teeth, but the edges of their bills carry tooth-like ridges that help them grip and tear grass.",
    "Bar-headed geese migrate across the Himalayas, and some have been recorded flying higher than 7,000 metres.",
    "With a strong tailwind, migrating Canada geese can cover about 2,400 kilometres in a single day.",
    "Geese shed all their flight feathers at once each summer and cannot fly for about six weeks until new ones grow.",
    "Canada geese can live remarkably long lives, surviving up to 24 years in the wild.",
    "Geese are highly communicative and use over 10 distinct, different vocal calls to talk to their flock, warn of danger, or claim territory.",
};

} // namespace

const QStringList& funFacts()
{
    // A function-local static, so C++ builds it exactly once, on the first call, even when several
    // threads get there together; later calls return the same list.
    static const QStringList facts = [] {
        QStringList texts;
        texts.reserve(qsizetype(std::size(funFactTexts)));
        for (const char* text : funFactTexts)
            texts.append(QString::fromUtf8(text));
        return texts;
    }();
    return facts;
}

qsizetype drawFunFactIndex(QRandomGenerator& random)
{
    // bounded(n) gives a uniform value from 0 to n − 1, so every index of the list can come up and
    // none past its end. No earlier draw is remembered.
    return qsizetype(random.bounded(quint32(funFacts().size())));
}

QString drawFunFact(QRandomGenerator& random)
{
    // The index comes from the same list's size, so at() stays in range.
    return funFacts().at(drawFunFactIndex(random));
}
