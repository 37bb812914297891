#!/usr/bin/python
# -*- coding: utf-8 -*-
# The documentation of win_profile.ps1, the Windows form of profile.py; a task that
# names zandel.profiles.profile runs it on Windows hosts.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: win_profile
short_description: Keeps a Zandel profile on a Windows host
description:
  - The Windows form of M(zandel.profiles.profile), which a task naming M(zandel.profiles.profile)
    runs on a Windows host, driving C(zandel-cli.exe). Its options, results,
    check mode and diff mode are those of M(zandel.profiles.profile).
  - Written and reviewed without a Windows host to run it on.
version_added: "1.0.0"
author: Zandel developers
extends_documentation_fragment:
  - zandel.profiles.options.profile
  - zandel.profiles.cli
'''

EXAMPLES = r'''
# See zandel.profiles.profile; on a Windows host the same task runs this module.
'''

RETURN = r'''
# As zandel.profiles.profile.
'''
