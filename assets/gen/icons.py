"""Window icons and the help browser's small pictures."""
from pix import Canvas, read_pix


def game_icon():
    """Pelo's face on a donut-pink disc."""
    cv = Canvas(32, 32)
    cv.disc(15.5, 15.5, 15.5, 'P')
    cv.disc(15.5, 15.5, 14.3, 'p')
    # her front picture, standing on the bottom of the disc
    cv.blit(read_pix('heroine/front'), 0, 2)
    return cv


def help_icon():
    """A blue book with a yellow question mark."""
    cv = Canvas(32, 32)
    cv.rect(5, 3, 26, 28, 'C')
    cv.rect(5, 3, 8, 28, 'B')
    cv.rect(23, 5, 27, 29, 'w')
    cv.hline(7, 27, 29, 'w')
    cv.rect(5, 3, 26, 27, 'C')
    cv.rect(5, 3, 8, 27, 'B')
    q = ['.yyyy.', 'yy..yy', '....yy', '...yy.', '..yy..', '..yy..', '......', '..yy..']
    for y, row in enumerate(q):
        for x, c in enumerate(row):
            if c != '.':
                cv.set(13 + x, 9 + y * 2, c)
                cv.set(13 + x, 10 + y * 2, c)
    cv.outline('K')
    return cv


def book(open_):
    cv = Canvas(33, 33)
    if open_:
        for x in range(3, 30):
            dip = abs(x - 16) // 4
            cv.vline(x, 8 + (4 - dip) // 2, 25 - dip // 2, 'w')
        cv.vline(16, 9, 26, '3')
        for y in range(12, 23, 3):
            cv.hline(6, 13, y, '4')
            cv.hline(19, 26, y, '4')
        cv.hline(2, 30, 27, 'B')
        cv.hline(2, 30, 26, 'C')
    else:
        cv.rect(6, 4, 27, 28, 'C')
        cv.rect(6, 4, 9, 28, 'B')
        cv.rect(24, 6, 28, 29, 'w')
        cv.rect(6, 4, 26, 28, 'C')
        cv.rect(6, 4, 9, 28, 'B')
        cv.rect(13, 10, 22, 14, 'y')
    cv.outline('K')
    return cv


def page():
    cv = Canvas(17, 17)
    cv.rect(3, 1, 13, 15, 'w')
    for x in range(10, 14):
        for y in range(1, 1 + x - 9):
            cv.set(x, y, '.')
    cv.line(10, 1, 13, 4, '3')
    for y in range(5, 14, 2):
        cv.hline(5, 11, y, 'C')
    cv.outline('K')
    return cv


def hand():
    """Pointing hand: white with a black outline; the fingertip is the hot spot."""
    rows = [
        '........KK......',
        '.......KwwK.....',
        '.......KwwK.....',
        '.......KwwK.....',
        '.......KwwK.....',
        '.......KwwKKK...',
        '.......KwwKwwKK.',
        '....KK.KwwKwwKwK',
        '...KwwKKwwKwwKwK',
        '...KwwwKwwwwwKwK',
        '....KwwKwwwwwwwK',
        '.....KwKwwwwwwwK',
        '.....KwwwwwwwwwK',
        '......KwwwwwwwK.',
        '......KwwwwwwwK.',
        '.......KwwwwwK..',
        '.......KKKKKKK..',
    ]
    cv = Canvas(32, 32)
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != '.':
                cv.set(x + 1, y + 1, 'k' if c == 'K' else 'w')
    return cv


def main():
    game_icon().write('icons/game', "The game's window icon.")
    help_icon().write('icons/help', "The help browser's icon.")
    book(False).write('help/book_closed', 'Closed book of the topic tree.')
    book(True).write('help/book_open', 'Open book of the topic tree.')
    page().write('help/page', 'Page icon of a topic row.')
    hand().write('help/hand', 'Hand cursor over links.')


if __name__ == '__main__':
    main()
