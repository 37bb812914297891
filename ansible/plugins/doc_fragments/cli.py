# -*- coding: utf-8 -*-
# The options and notes every module of the collection shares: which
# zandel-cli runs, on which profile file.

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):

    DOCUMENTATION = r'''
options:
  file:
    description:
      - The profile file on the managed host.
      - Without it, C(ZeVA.dat) in the home folder of the remote user, where
        the program started from its menu entry keeps its profiles
        (C(%USERPROFILE%\ZeVA.dat) on Windows).
    type: path
  cli:
    description:
      - The C(zandel-cli) program, by name (looked up on PATH) or full path.
      - On Windows C(zandel-cli.exe); when PATH has none, the one the
        installer puts into C(Program Files\Zandel).
    type: str
    default: zandel-cli
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
notes:
  - A task names the module whatever the host; a Windows host (a PowerShell
    connection such as WinRM) runs its PowerShell form, C(win_) and the
    module's name, which drives C(zandel-cli.exe) with the same options and
    results.
  - On Linux zandel-cli takes the code page it stores texts in from the
    locale, as the program does. Where names or connections are not ASCII,
    give the task the locale the host's users run the program in (for
    example C(environment) with C(LC_ALL=ko_KR.UTF-8)). In a locale whose
    code page cannot hold them zandel-cli refuses them, and the file is to
    hold the bytes the program itself writes.
requirements:
  - zandel-cli on the managed host (the zandel package, or the Windows
    installer's C(zandel-cli.exe))
'''
