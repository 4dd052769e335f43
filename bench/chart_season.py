#!/usr/bin/env python3
"""Writes a season of result charts, one XML file a day, for making race files with results.

usage: chart_season.py FOLDER [DAYS]   (default 200 days of 10 races of 10 starters)

The charts are those of bench_chart_season.cpp: each horse runs about every 18 days, so a
horse of the late season has ten past races; post 2 is a dead heat's name.
"""
import os
import sys

RACES = 10
STARTERS = 10
HORSES = 1800
TYPES = ["Claiming", "Maiden Special Weight", "Allowance", "Optional Claiming", "Stakes"]


def chart_xml(day):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n<CHART RACE_DATE="2023-%02d-%02d">'
           "<TRACK><CODE>CD</CODE><NAME>CHURCHILL DOWNS</NAME></TRACK>\n"
           % (1 + day // 28, 1 + day % 28)]
    for race in range(1, RACES + 1):
        out.append('<RACE NUMBER="%d"><TYPE>%s</TYPE><PURSE>%d</PURSE>'
                   "<AGE_RESTRICTIONS>3U</AGE_RESTRICTIONS><DISTANCE>%d</DISTANCE>"
                   "<DIST_UNIT>F</DIST_UNIT><SURFACE>D</SURFACE><TRK_COND>FT</TRK_COND>"
                   "<RACE_TEXT>Race %d CHURCHILL DOWNS RACE %d</RACE_TEXT>"
                   "<WIN_TIME>%d.%02d</WIN_TIME>\n"
                   "<EXOTIC_WAGERS><WAGER><WAGER_TYPE>Exacta</WAGER_TYPE><NUM_TICKETS>2"
                   "</NUM_TICKETS><PAYOFF>45.60</PAYOFF></WAGER></EXOTIC_WAGERS>\n"
                   % (race, TYPES[race % 5], 20000 + 1000 * race, 500 + 50 * (race % 8), race,
                      race, 60 + race * 4, race * 7 % 100))
        for post in range(1, STARTERS + 1):
            horse = ((day * RACES + race) * STARTERS + post * 37) % HORSES
            out.append(
                "<ENTRY><NAME>%sHorse %d</NAME><WEIGHT>%d</WEIGHT><AGE>4</AGE>"
                "<SEX><CODE>G</CODE></SEX><DOLLAR_ODDS>%d.%02d</DOLLAR_ODDS><POST_POS>%d"
                "</POST_POS><CLAIM_PRICE>25000</CLAIM_PRICE><START_POSITION>%d</START_POSITION>"
                '<POINT_OF_CALL WHICH="5"><POSITION>%d</POSITION></POINT_OF_CALL>'
                '<POINT_OF_CALL WHICH="FINAL"><POSITION>%d</POSITION><LENGTHS>%d.%d</LENGTHS>'
                "</POINT_OF_CALL><OFFICIAL_FIN>%d</OFFICIAL_FIN><SPEED_RATING>%d</SPEED_RATING>"
                "<JOCKEY><FIRST_NAME>Jo</FIRST_NAME><LAST_NAME>Key</LAST_NAME></JOCKEY>"
                "<WIN_PAYOFF>%s</WIN_PAYOFF><PLACE_PAYOFF>%s</PLACE_PAYOFF>"
                "<SHOW_PAYOFF>%s</SHOW_PAYOFF></ENTRY>\n"
                % ("dh-" if post == 2 else "", horse, 114 + post, post, post * 13 % 100, post,
                   11 - post, post, post, post - 1, post * 3 % 10, post, 70 + post,
                   "6.20" if post == 1 else "0.00", "3.40" if post <= 2 else "0.00",
                   "2.80" if post <= 3 else "0.00"))
        out.append("</RACE>\n")
    out.append("</CHART>\n")
    return "".join(out)


def main():
    folder = sys.argv[1]
    days = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    os.makedirs(folder, exist_ok=True)
    for day in range(days):
        with open(os.path.join(folder, "day%03d.xml" % day), "w") as chart:
            chart.write(chart_xml(day))


main()
