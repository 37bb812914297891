#!/usr/bin/python
# -*- coding: utf-8 -*-
# The documentation of win_apply.ps1, the Windows form of apply.py; a task that
# names zandel.profiles.apply runs it on Windows hosts.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: win_apply
short_description: Applies a Zandel profile on a Windows host
description:
  - The Windows form of M(zandel.profiles.apply), which a task naming M(zandel.profiles.apply)
    runs on a Windows host, driving C(zandel-cli.exe). Its options, results,
    check mode and diff mode are those of M(zandel.profiles.apply).
  - Written and reviewed without a Windows host to run it on.
version_added: "1.0.0"
author: Zandel developers
extends_documentation_fragment:
  - zandel.profiles.options.apply
  - zandel.profiles.cli
'''

EXAMPLES = r'''
# See zandel.profiles.apply; on a Windows host the same task runs this module.
'''

RETURN = r'''
# As zandel.profiles.apply.
'''
